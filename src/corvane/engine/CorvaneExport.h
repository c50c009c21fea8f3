#pragma once
// What the photo workspace's shared library (OndixCorvane) exports: the session interface the
// program drives. The library is compiled with hidden symbols; a declaration marked
// ONDIX_CORVANE_API is visible to the program that links it.
#define ONDIX_CORVANE_API __attribute__((visibility("default")))
