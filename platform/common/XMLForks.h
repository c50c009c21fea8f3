#pragma once
// The property forks of a session as entries of a compression archive: each fork is the XML
// file "forks/<name>.xml", and the cloakroom's list of referred files travels with them.
class OCClassPropertySession;
class OCCompressionArchive;

// Largest fork read: forks hold property trees, pictures travel in streams of their own, so a
// larger one is a file that inflates far beyond what it holds.
inline constexpr unsigned long long kMaxForkBytes = 64ull << 20;

// Writes the forks that hold anything (all of them with includeEmpty), and the list of the
// session cloakroom's referred files. The number of forks written; below 1 is a failure (with
// the archive's error set when writing failed).
int XMLSaveAllUsedForksToArchive(OCClassPropertySession& session, OCCompressionArchive& archive,
                                 bool includeEmpty = false);
// Adds every fork of the archive to the session. The number of forks read, or -1 with the
// archive's error set when a fork is damaged or larger than kMaxForkBytes.
int XMLLoadAllForksFromArchive(OCClassPropertySession& session, OCCompressionArchive& archive);
