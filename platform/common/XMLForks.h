#pragma once
// The property forks of a session as entries of a compression archive: each fork is the XML
// file "forks/<name>.xml", and the cloakroom's list of referred files travels with them.
class OCClassPropertySession;
class OCCompressionArchive;

// Writes the forks that hold anything (all of them with includeEmpty), and the list of the
// session cloakroom's referred files. The number of forks written; below 1 is a failure (with
// the archive's error set when writing failed).
int XMLSaveAllUsedForksToArchive(OCClassPropertySession& session, OCCompressionArchive& archive,
                                 bool includeEmpty = false);
// Adds every fork of the archive to the session. The number of forks read, or -1 with the
// archive's error set when a fork is damaged.
int XMLLoadAllForksFromArchive(OCClassPropertySession& session, OCCompressionArchive& archive);
