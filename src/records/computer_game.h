#pragma once
#include <optional>
#include <string>

#include "engine/self_play.h"

namespace wb {

// The last computer game as a standard game file: every move and pass, players named
// "workbench", no komi; RE by area count when it ended by two passes; a root comment
// saying why when it was ended by its capacity, or that it had not ended yet.
std::string computerGameSgf(const SelfPlayState& game);

// "Export computer game...": writes computerGameSgf to path, whole. Returns the
// status-bar text: the file written, why nothing was written, or "" when the dialog
// was cancelled.
std::string exportComputerGame(const SelfPlayState& game, const std::optional<std::string>& path);

}  // namespace wb
