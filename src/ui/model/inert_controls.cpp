#include "ui/model/inert_controls.h"

namespace wb::ui {

namespace {

constexpr InertControl kInert[] = {
    {"board", "Open1", "File -> \"Open\": kept for the menu's look"},
    {"board", "Print1", "File -> \"Print\": kept for the menu's look"},
    {"board", "Exit1",
     "File -> \"Exit\": kept for the menu's look; closing the window ends the program"},
    {"board", "StonesMarkers1", "Edit -> \"Stones + Markers\": kept for the menu's look"},
    {"board", "WriteSGF1", "Advanced -> \"Write SGF\": the button \"Write SGF\" writes the list"},
    {"board", "ReadtoRicppNtek2",
     "the second \"Read to Ric pp (Ntek++\": kept for the menu's look"},
};

}  // namespace

std::span<const InertControl> inertControls() { return kInert; }

// Both names must match exactly, case included, because string_view compares the characters.
bool isInert(std::string_view window, std::string_view control) {
  for (const InertControl& c : kInert)
    if (window == c.window && control == c.control) return true;
  return false;
}

}  // namespace wb::ui
