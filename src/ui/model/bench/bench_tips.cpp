/*
 * Holds the help texts of the test bench as one table that pairs a control's name with its tip.
 * The table is built on the first call, and later calls return the same one. It holds text only:
 * the commands it describes are bound elsewhere, so a change in what a control does has to be
 * repeated here by hand. Several tips depend on each other, since the merge buttons refer to the
 * pair that the last "Next" found, and the flip series' tips refer to its N check.
 */
#include "ui/model/bench/bench_tips.h"

namespace wb::ui {

// What each control of the test bench does and which data it changes.
const std::vector<Tip>& benchTips() {
  // The first string of an entry is the lookup name, plain text that the compiler can't check
  // against the controls, so renaming a control means changing it here too. Button numbers don't
  // follow the levels: the search for equal pairs runs from Button7 to Button12 for levels 3 to 8,
  // then Button33 and Button35 for 9 and 10, while complete reduction counts down from Button28 to
  // Button24 for levels 3 to 7, then uses Button21, Button34 and Button36. Neighbouring literals
  // are joined without a gap, so each piece of a split sentence needs its own space at the break.
  static const std::vector<Tip> tips = {
      {"RadioGroup1",
       "Number of input bits n: rebuilds the bit table and the complete decision tree of the "
       "checked function with 2^n rows."},
      {"Button7", "Finds the first pair of equal sub-diagrams on level 3 and marks it."},
      {"Button8", "Finds the first pair of equal sub-diagrams on level 4 and marks it."},
      {"Button9", "Finds the first pair of equal sub-diagrams on level 5 and marks it."},
      {"Button10", "Finds the first pair of equal sub-diagrams on level 6 and marks it."},
      {"Button11", "Finds the first pair of equal sub-diagrams on level 7 and marks it."},
      {"Button12", "Finds the first pair of equal sub-diagrams on level 8 and marks it."},
      {"Button33", "Finds the first pair of equal sub-diagrams on level 9 and marks it."},
      {"Button35", "Finds the first pair of equal sub-diagrams on level 10 and marks it."},
      {"Button28", "Reduces level 3 completely (merges every equal pair) and counts the nodes."},
      {"Button27", "Reduces level 4 completely (merges every equal pair) and counts the nodes."},
      {"Button26", "Reduces level 5 completely (merges every equal pair) and counts the nodes."},
      {"Button25", "Reduces level 6 completely (merges every equal pair) and counts the nodes."},
      {"Button24", "Reduces level 7 completely (merges every equal pair) and counts the nodes."},
      {"Button21", "Reduces level 8 completely (merges every equal pair) and counts the nodes."},
      {"Button34", "Reduces level 9 completely (merges every equal pair) and counts the nodes."},
      {"Button36", "Reduces level 10 completely (merges every equal pair) and counts the nodes."},
      {"Button13", "Merges the pair the last \"Next\" found (first case) and redraws the diagram."},
      {"Button15",
       "Merges the pair the last \"Next\" found (second case) and redraws the diagram."},
      {"Button42",
       "Reduces the diagram level by level from the top and shows the node count of every level "
       "under Result."},
      {"Button32",
       "Reduces the diagram level by level from the bottom and shows the node count of every "
       "level under Result."},
      {"N7bitn2171",
       "Function source: class = a bit of the square of the row index, bits read 1 to n. "
       "Rebuilds the table and the tree."},
      {"N7bitn2711",
       "Function source: class = a bit of the square of the row index, bits read n to 1. "
       "Rebuilds the table and the tree."},
      {"n211",
       "Function source: the square function of the tree window, bits read 1 to n. Rebuilds the "
       "table and the tree."},
      {"n2711",
       "Function source: the square function of the tree window, bits read n to 1. Rebuilds the "
       "table and the tree."},
      {"ImportFunction1",
       "Reads a truth table of 2^n rows (n = 2..20; CSV or ARFF, in index order or with the bits "
       "as columns) and reduces it; 6 to 9 bits are drawn."},
      {"rand1", "Check mark: rebuilt tables get random classes."},
      {"D0D01", "Check mark: rebuilt tables get the class of row 0 inverted."},
      {"D1", "Check mark: rebuilt tables get the class of row 17 inverted."},
      {"D2D51", "Check mark: rebuilt tables get columns 2 and 5 exchanged."},
      {"Symmetry1", "Redraws the diagram with its nodes spread evenly on every level."},
      {"istoYesNo1", "Check mark: every leaf is drawn on the YES or NO point of its answer."},
      {"AlignedRows1",
       "Check mark (off at start): \"DATA\" shows its rows with the class and the bits of every "
       "row in one column; the listed text itself stays as it is."},
      {"F11", "Check mark: shows or hides the note under the buttons."},
      {"About1", "Shows the program's author, where to report problems, its version and date."},
      {"Guide1",
       "Opens the guide: how to use the workbench, step by step (a separate window); the bench "
       "lets go of the program as \"Go board\" does."},
      {"GoBoard1",
       "Brings the board window in front, ready for play as ./run --board starts it (\"Not "
       "paint\", 9 x 9 and \"Mouse deleting\" off, the Normal view); the bench stays open "
       "behind it, and closing the bench still ends the program."},
      {"Beginning1", "Shows the flip-series group with its counters."},
      {"Do1",
       "Starts the flip series on the timer: the table is rebuilt and reduced again and again, "
       "counting the results against N check."},
      {"End1", "Hides the flip series' group; the series goes on (\"Begin\" shows it again)."},
      {"Edit3", "N check: the node count the flip series compares every result with."},
      {"Edit4", "The table row whose class the flip series inverts after each rebuild (-1: none)."},
      {"ExportDOT1",
       "Writes the diagram as it stands as a Graphviz DOT file through a save dialog."},
      {"SavePicture1", "Saves the diagram's drawing as a PNG file through a save dialog."},
      {"ButtonBestOrder",
       "Finds the order of the function's bits with the fewest inner nodes (exactly), draws the "
       "diagram in that order and shows the order and the node counts; the table and the function "
       "stay, \"ALL \" shows the bench's own order again."},
      {"BestOrder1", "The same as the \"Best order\" button."},
      {"ButtonSift",
       "Finds an order of the bits by sifting (the heuristic of diagram packages), draws the "
       "diagram in that order and shows the order and the node counts."},
      {"Sift1", "The same as the \"Sift\" button."},
      {"StopSeries1",
       "Stops a running flip series where it stands; the status bar says how many rows it did."},
  };
  // The reference stays valid until the program's static objects are destroyed, because the vector
  // is a function-local static; a plain local would be gone on return. The vector is const, so
  // callers share one unchanging list and need no copy of it. Its construction on the first call
  // is guarded by the language, so two threads arriving together still get one finished table.
  return tips;
}

}  // namespace wb::ui
