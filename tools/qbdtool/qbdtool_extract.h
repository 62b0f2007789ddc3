// qbdtool extract: the members of an archive written as files into a folder. Member names come
// from the file, so a name that would leave the folder ('\', ':', an empty, "." or ".." part) is
// skipped and reported; saved games name their members "handler/chunk", which become subfolders.
#pragma once

#include <string>
#include <vector>

// Every member (or those named in wanted, found as the engine's lookups find them: letter case
// ignored, the first of a name) into dir, made when missing; a member whose name another one
// already took is skipped. Reports go to the standard error. 0, or 1 when the archive cannot be
// read, the folder cannot be made, a wanted name is missing or a member is skipped or not written.
int QbdExtract(const char* archive, const char* dir, const std::vector<std::string>& wanted);
