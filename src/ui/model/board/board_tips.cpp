/*
 * Pairs the names of the board window's controls with a sentence on what each control does, as one
 * constant table handed out by reference. BoardWindow passes the table to setTips in its
 * constructor, once its controls have been made from the panels' rows. A row and its control are
 * linked by the name string alone, so the compiler cannot notice a name that matches no control.
 * The texts are fixed: they do not follow the position on the board, the check marks that are set
 * or the menus that are visible. Fetching the table reads and changes no game data.
 */
#include "ui/model/board/board_tips.h"

namespace wb::ui {

// What each control of the board window does and which data it changes.
const std::vector<Tip>& boardTips() {
  // Built on the first call and kept until the program ends; later calls find it ready. When a
  // control is renamed in its panel's rows, its name here has to change too, as the old one would
  // still compile. Some controls share a text, for example Button20 and Pass1, or Notpaint1 and
  // NotpaintMT1; each has its own row, so new wording must be entered in both. Long texts are
  // adjacent literals, which C++ joins with nothing between them: a piece that ends inside a
  // sentence needs its closing space, or two words run together.
  static const std::vector<Tip> tips = {
      // The board
      {"Button2", "Redraws the board in the chosen view and the turn indicator; changes no data."},
      {"Button20", "Passes: a pass is added to the move list and the other side is to move."},
      {"Pass1", "Passes: a pass is added to the move list and the other side is to move."},
      {"RadioGroup1",
       "Chooses how the board is drawn: Normal (stones), G pole and G pole + (influence field); "
       "3D views draw nothing. Changes only the picture."},
      {"New1",
       "New game: empties the board, the record list and the influence field; Black to move."},
      {"N0New1", "Empties every point of the board and resets the entry index; the turn stays."},
      {"N0NewMT1", "Empties every point of the board and resets the entry index; the turn stays."},
      {"Open1", "Does nothing (kept for the menu's look)."},
      {"Print1", "Does nothing (kept for the menu's look)."},
      {"Exit1", "Does nothing (kept for the menu's look); close the window to end the program."},
      {"Undo1",
       "Removes the stone of the last 9 x 9 click and passes, so the turn goes back; captured "
       "stones are not restored."},
      {"Mousedeleting1",
       "Check mark: while set, a left click on the 9 x 9 board removes the stone there instead of "
       "playing one."},
      {"StonesMarkers1", "Does nothing (kept for the menu's look)."},
      {"Record1",
       "Check mark: while set, 9 x 9 clicks save video frames in video/. Choosing it deletes the "
       "frame files video/file0000.bmp, ... and restarts the frame count."},
      {"Showparameters1", "Opens the bit-table window over this one."},
      {"N19x19Board1",
       "Check mark: the mouse plays on the 19 x 19 board (11-pixel cells). Turning it on turns the "
       "9 x 9 mode off."},
      {"N9x9Board1",
       "Check mark: the mouse plays on the 9 x 9 corner (21-pixel cells). Turning it on turns the "
       "19 x 19 mode off; while both are set a click is read in both."},
      {"Notpaint1", "Check mark: while set the board is not drawn, only the turn indicator."},
      {"NotpaintMT1", "Check mark: while set the board is not drawn, only the turn indicator."},
      {"IsQMworks1",
       "Check mark: while set the Normal view colours the three proposed points red, green, blue."},
      {"Guide1", "Opens the guide: how to use the workbench, step by step (a separate window)."},
      {"About1", "Shows the program's author, where to report problems, its version and date."},
      {"GoLabels1",
       "Check mark: the board's labels as Go programs write them (columns A-T without I, rows "
       "19 to 1 from the top), and points so named in the status bar."},
      {"PlayMarks1",
       "Check mark: the last move marked on its stone, and under the board the move number "
       "and the stones each side has captured."},
      {"TakeBack1",
       "Takes back the last move of the game on the board: its stone, the stones it "
       "captured, its record entry and the turn (Edit -> \"Undo\" keeps its own meaning)."},
      {"PassRecorded1",
       "Passes and records it: the pass goes to the record list and counts as a move, so "
       "\"Take back move\" and the walk know it."},
      {"FirstPosition1", "Shows the first position of the game on the board (key Home)."},
      {"BackMove1", "Shows the position one move earlier (key Left); nothing is lost."},
      {"ForwardMove1",
       "Shows the position one move later (key Right); at the end of a record read, plays "
       "its next entry as \"+1\" does."},
      {"LastPosition1", "Shows the last position of the game on the board (key End)."},
      {"ButtonFirst", "Shows the first position of the game on the board (key Home)."},
      {"ButtonBack", "Shows the position one move earlier (key Left); nothing is lost."},
      {"ButtonForward",
       "Shows the position one move later (key Right); at the end of a record read, plays "
       "its next entry as \"+1\" does."},
      {"ButtonLast", "Shows the last position of the game on the board (key End)."},
      {"ButtonPrepare",
       "Prepares the proposal from the position on the board (a stock record \"Sh Ntek iSek\" "
       "showed, or any position): normalised as the stock does, its empty points the "
       "candidates \"Pok +F2 43\" scores."},
      {"NewExperiment1",
       "Makes in a folder you pick every folder the commands read and write (TR, TR/data, "
       "TRR, RESUL, XXX/PR, XXX/data, the stock folders go_0 .. go_1u and g0 .. g1u, BB/001, "
       "BB/003 with p3 and BB/<NumDir>, velmaran, data, video, games) and the empty files "
       "the runs only write when they exist (XXX/MaM.dat, XXX/Ntot.dat, XXX/tRR.dat and "
       "their XXX/PR copies, XXX/PR/DTtemp.dat, DTtemp, DTDTtemp.dat), and works there from "
       "now on; what is there already is kept."},
      {"PlayComputer1",
       "Play a game against the computer on this board (on 9 x 9 when the 9 x 9 board is "
       "shown alone): give your colour (black or white) "
       "and, to play a GTP engine instead of the move generator, its command line; the "
       "computer answers each of your moves at once, and two passes end the game with its "
       "result by area count in the status bar."},
      {"TestBench1", "Opens the test bench (OBBD) beside the board, or brings it to the front."},
      // Influence field
      {"Edit2", "Shows the column of the best point (xB) found by \"def xB yB 38\"."},
      {"Edit3", "Shows the row of the best point (yB) found by \"def xB yB 38\"."},
      {"Button37", "Counts the points the influence field gives to Black and to White."},
      {"Button38", "Finds the empty point whose stone would gain Black the most (xB, yB)."},
      {"KernelNone1", "Sets both influence kernels to zero: the field is 0 everywhere."},
      {"KernelDecay1",
       "Sets the influence kernels to distance decay: a stone adds 2^-d at grid distance d up to "
       "4; the field is recomputed."},
      {"KernelLoad1",
       "Loads the two kernels from raw little-endian double files (19^4 then 9^4 values); a file "
       "that cannot be read keeps the old kernels."},
      // Game against the computer
      {"ButtonGame", "Starts a new game against the computer on the 19 x 19 board."},
      {"Startgame1",
       "Starts a computer game: empties the board and plays moves on the game timer until both "
       "sides pass."},
      {"Stopgame1", "Stops the computer game's timer; the board and record stay."},
      {"Resumegame1", "Starts the computer game's timer again."},
      {"t151", "Makes the computer game slower: the move interval is multiplied by 1.5."},
      {"t21", "Makes the computer game faster: the move interval is divided by 1.5."},
      // Records
      {"Edit6",
       "Index of the last record entry played (-1: none). Typing a number sets the entry the "
       "replay goes on from."},
      {"Button33",
       "Reads a record list file (one entry a line, as \"Write SGF\" saves it) into the record "
       "list and empties the board for replay."},
      {"Button5",
       "Reads a game with long names (Black[pd]) into the record list and empties the board for "
       "replay."},
      {"Button45", "Reads the compact game file 79.sgf into the record list for replay."},
      {"Button9", "Plays the next entry of the record list on the board."},
      {"Button8", "Starts the automatic replay of the record list on the replay timer."},
      {"Button10", "Pauses or resumes the automatic replay."},
      {"Button11", "Makes the replay slower: the interval is multiplied by 1.5."},
      {"Button12", "Makes the replay faster: the interval is divided by 1.5."},
      {"Button6",
       "Saves the record list as rich text through a save dialog (record.rtf; a name without a "
       "suffix gets .rtf). \"Read SGF\" reads such a file back."},
      {"OpenSGF1",
       "Opens a standard game file (SGF): its main line goes into the record list and onto the "
       "board, the result into whiteWon."},
      {"ExportSGF1", "Writes the record list as a standard game file (SGF) through a save dialog."},
      {"ReadSGF1",
       "Reads a game with long names like \"Read SGF (M)\", then sets the influence field to 0."},
      {"WriteSGF1", "Does nothing (kept for the menu's look); use the \"Write SGF\" button."},
      // Position stock
      {"Edit4", "Ntek: the number of the game the stock commands read or write."},
      {"Edit5", "iStek: the index of the stock record \"Sh Ntek iSek\" shows."},
      {"Edit11", "NumDir: the folder number BB/<NumDir> of the strict game collection."},
      {"Button13",
       "Reads velmaran game Ntek and writes each of its positions into the stock files "
       "go_0/go_1 on the stock timer."},
      {"RW1",
       "Reads velmaran game Ntek and writes each of its positions into the stock files "
       "go_0/go_1 on the stock timer."},
      {"Button42", "Adds 1 to Ntek, then reads and writes that game into the stock (\"R+W\")."},
      {"Button39",
       "One stock step by hand: the next move of the game being written becomes a record."},
      {"Button26", "Collects the candidate points of the last normalised stock position."},
      {"Button14", "Reads strict game Ntek of folder BB/<NumDir> and writes it into the stock."},
      {"RWpp1", "Reads strict game Ntek of folder BB/<NumDir> and writes it into the stock."},
      {"Button44", "Adds 1 to Ntek, then reads and writes that strict game into the stock."},
      {"Button46",
       "Writes the strict games from Ntek on, one after another up to game 79, into the stock; "
       "stops at a missing game."},
      {"ReadtoRichE1", "Reads velmaran game Ntek into the record list (nothing is written)."},
      {"ReadtoRichENtek1", "Adds 1 to Ntek and reads that velmaran game into the record list."},
      {"Writeto101",
       "Opens the stock files for game Ntek and writes the record list's game into them on the "
       "stock timer."},
      {"StockFromSGFFolder1",
       "Writes every *.sgf game of a chosen folder into the stock as games Ntek, Ntek+1, ...; "
       "the status bar counts the games and positions."},
      {"StopStockFolder1",
       "Stops the folder run after the game being written; games written stay."},
      {"ReadtoRicppNtek1", "Reads strict game Ntek of folder BB/<NumDir> into the record list."},
      {"Writeto10pp1",
       "Opens the strict stock files BB/<NumDir>/go_* for game Ntek and writes the record list's "
       "game into them."},
      {"ReadtoRicppNtek2", "Does nothing (kept for the menu's look)."},
      {"N921",
       "Prepares the proposal: replays velmaran game 92 to its 20th move, normalises the position "
       "and collects its candidate points."},
      {"Num1", "Copies the games of BB/003/p3 into BB/003/pp under new numbers."},
      // Stock browsing
      {"Edit7", "First coordinate of the test point (pointFirst)."},
      {"Edit8", "Second coordinate of the test point (pointSecond)."},
      {"Edit9", "A spare number (spareA); nothing reads it."},
      {"Edit10", "A spare number (spareB); nothing reads it."},
      {"Button7", "Shows the test point and the two spare numbers in their fields."},
      {"Button21", "Empties the board and puts one stone on the test point."},
      {"Button24",
       "Maps the test point back through the last normalisation, then puts one stone there."},
      {"Button40", "Draws the last normalised stock position in the current view."},
      {"ShowForm1", "Opens the bit-table window over this one."},
      {"POK1231", "Check mark only; changes nothing else."},
      {"PokqqPok1921", "Draws the last normalised stock position on a yellow board."},
      {"ShNtekiSek01",
       "Puts stock record iStek of game Ntek (the winner's moves, go_0) onto the board."},
      {"ShNtekiSek11",
       "Puts stock record iStek of game Ntek (the loser's moves, go_1) onto the board."},
      // Proposal
      {"Button41", "Marks the three proposed points on the board in red, green and blue."},
      {"ModelMoves1",
       "Loads a move model (workbench-learn) and marks its three most probable "
       "points of the position in red, green and blue, their probabilities in "
       "the status bar."},
      {"Button43",
       "Scores every candidate point with the saved analysis RESUL/DT.dat and marks the three "
       "best on the board."},
      // Pictures out
      {"SavePicture1", "Saves the board's drawing as a PNG file through a save dialog."},
      {"ExportComputerGame1",
       "Writes the last computer game (every move and pass, the result by area count when both "
       "passed) as a standard SGF file through a save dialog."},
      {"StopBatch1",
       "Stops \"Go(!) 46\" after the game being written; the status bar says how many games it "
       "wrote."},
  };
  // Hands out the static table itself, not a copy, so the reference stays valid after the return
  // and callers cannot edit the rows through it. A control without a row is normal: the menus
  // Help1 and Window1, the status bar StatusBar1 and the charts Chart1 and Chart2 have none.
  return tips;
}

}  // namespace wb::ui
