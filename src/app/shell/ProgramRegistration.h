#pragma once
// What the program is made of: start-up fills the registries of commands, undo records, mouse
// tools, command targets and filters once, before the main frame creates its tools and
// command targets. A library that brings any of them has one Register call here.
void RegisterProgramParts();
