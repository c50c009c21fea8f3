#pragma once
// The property forks of a session as entries of a compression archive: each fork is the XML
// file "forks/<name>.xml", and the cloakroom's list of referred files travels with them.
class OCClassPropertySession;
class OCCompressionArchive;

// Largest fork read: kMaxForkBytes, or kMaxForkInflation times the bytes it takes in the file
// when that is more. Layer pictures travel inside the forks, so a document of large layers
// has large forks, but they pack little; a fork that inflates far beyond what it takes in
// the file is damaged or made to exhaust memory.
inline constexpr unsigned long long kMaxForkBytes = 64ull << 20;
inline constexpr unsigned long long kMaxForkInflation = 32;
unsigned long long MaxForkBytes(unsigned long long storedBytes);

// Writes the forks that hold anything (all of them with includeEmpty), and the list of the
// session cloakroom's referred files. The number of forks written; below 1 is a failure (with
// the archive's error set when writing failed).
int XMLSaveAllUsedForksToArchive(OCClassPropertySession& session, OCCompressionArchive& archive,
                                 bool includeEmpty = false);
// Adds every fork of the archive to the session. The number of forks read, or -1 with the
// archive's error set when a fork is damaged or larger than MaxForkBytes allows.
int XMLLoadAllForksFromArchive(OCClassPropertySession& session, OCCompressionArchive& archive);
