#pragma once
// Writing a file so that a failure, a crash or a power loss in the middle
// never harms the file it replaces: the bytes go to a temporary file beside
// the target, are flushed to the disk, renamed over the target, and the
// folder is flushed so the new name survives too.
//
// A target that is a symbolic link (or a chain of them) is the file the
// link names, so the link stays; a link naming nothing makes that file. A
// file replaced keeps its permission bits, its access ACL, its extended
// attributes of the user's own namespace ("user.*") where they can be read
// and written (the ACL takes its room first: an attribute left without
// room is left out), and, where the user may give it, its group; a new one gets
// 0666 less the umask (or what the folder's default ACL gives it). Another
// hard link to the old file keeps the old content: the rename gives the
// name a new file.
// Only a file is replaced, and only one the user may write by its bits: a
// folder, a pipe, a device or a socket, or a read-only file, stays as it
// is and the write is refused, naming it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/BledyPlikow.h"

namespace nemb {

// Nothing when the file is written, else the errno of the step that failed
// (the target is then as it was), with the folder when the temporary file
// could not be made there for want of rights, or what stands at the target
// when that is refused.
TBladZapisu ZapiszPlik(const std::filesystem::path& plik, const void* dane, std::size_t ile);
// The same; throws std::runtime_error with the user's message and its reason.
void ZapiszPlikBezpiecznie(const std::filesystem::path& plik, const std::vector<std::uint8_t>& bajty);

// A write killed half way leaves its temporary file, "<name>.tmp<pid>-<n>",
// beside the target; a name too long for that tail gives its start and a
// hash in place of <name>. A write holds a lock on its temporary file until
// the file is renamed: these remove the temporary files in `folder` whose
// target's name `cel` accepts and that nobody holds. Those still being
// written stay, whatever process (in whatever pid namespace or on whatever
// machine sharing the folder) writes them. Errors are ignored: nothing
// here may stop a save.
void UsunPorzuconeTymczasowe(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& cel);
// The part of the temporary names of `plik` before ".tmp". A write through
// a link names its temporary files after the file the link names.
std::string RdzenTymczasowego(const std::filesystem::path& plik);
// Whether `rdzen`, that part of a temporary name in `folder`, has the form
// a name too long for the tail takes there. The target's name is lost in
// it, so a clean-up that picks targets by their names asks this instead.
bool RdzenDlugiejNazwy(std::string_view rdzen, const std::filesystem::path& folder);
// The same for the temporary files of `plik` only (of the file a link
// names, beside it); every write does this first.
void UsunPorzuconeTymczasowe(const std::filesystem::path& plik);

}  // namespace nemb
