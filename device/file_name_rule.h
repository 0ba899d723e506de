// The name a preset or unit file is saved under.
#pragma once
#include <string>
#include <string_view>

// `chosen` with the file kind's extension (".prs", ".unt"): a trailing
// extension of that kind in any letter case is replaced by the lower-case
// one, anything else keeps its whole name and gets the extension appended.
// live.PRS -> live.prs, live.txt -> live.txt.prs, my.prs.d/live -> my.prs.d/live.prs.
std::string WithFileExtension(std::string_view chosen, std::string_view extension);
