#pragma once
#include "bench/diagram.h"
#include "bench/generators.h"
#include "bench/series.h"
#include "bench/test_bench.h"
#include "bittable/bit_table.h"
#include "bittable/correlation.h"
#include "bittable/move_proposal.h"
#include "bittable/random_registers.h"
#include "bittable/stock_table.h"
#include "bittable/table_edits.h"
#include "bittable/table_listing.h"
#include "bittable/table_window_state.h"
#include "board/board.h"
#include "board/game_record.h"
#include "core/clock.h"
#include "core/messages.h"
#include "core/rng.h"
#include "engine/move_generator.h"
#include "engine/self_play.h"
#include "field/influence_field.h"
#include "stock/stock_commands.h"
#include "stock/stock_files.h"
#include "trees/one_step_run.h"
#include "trees/tree_conversion.h"
#include "trees/tree_growing.h"
#include "trees/tree_store.h"
#include "trees/tree_walk.h"
#include "trees/tree_window_state.h"

namespace wb {

// All data of one workbench process: the state of every subsystem. The program
// owns one; every test makes a fresh one.
struct Workbench {
  Rng rng;                    // the one random generator of the process
  Clock clock;                // the one clock of the process (seeds the game reset)
  Board board;                // the play board
  GameRecord record;          // the record list, move list and entry counter
  MoveGenerator moveGen;      // the computer player's region flags and opening state
  SelfPlayState selfPlay;     // the computer's game: history boards, passes, Timer2
  InfluenceField field;       // the influence field of the play board
  StockState stock;           // the position stock: records, stockBoard, Ntek, iSek, NumDir
  StockWriting stockWriting;  // the stock game being written, the batch, the folder run
  StockShown stockShown;      // the last stock step and normalisation as shown, "POK 1,2,3"
  BitTable dt;                // the bit table
  ColumnStats stats;          // column statistics of the last listing
  RegisterState registers;    // random registers: probabilities, thresholds, ppor
  TreeStore trees;            // tree forms, record list, transform matrix
  TreeSettings settings;      // NLEV, NGLEV, I0, I1, rootNom
  Correlation correlation;    // column ranking of the bit table (GGG3, the flags, the scores)
  TreeDecoding decoding{trees.nodeCount};  // colState and NumTr of the tree decoding
  GeneratorState gen;             // nBits, bitOrder, reverseBits of the test-function generators
  SeriesState looSeries;          // the leave-one-out series of the tree window
  TreeStats treeStats;            // classification, walk and tree measures of the tree window
  WalkSettings walk;              // kTRmax, kTstrob, viewRecords, quietRun, ISAmb
  TableOperands ops;              // i0, i1, Nmno of the tree window's column commands
  RunState run;                   // the one-step runs
  RunLists runLists;              // matrix list, result list, special row of the runs
  TreeWindowState treeWindow;     // the tree window's settings and what it shows
  Diagram diagram;                // the test bench's decision diagram
  FlipSeries flipSeries;          // the test bench's flip series
  Messages messages;              // message boxes asked for by the command that runs
  StockTableSettings stockTable;  // NtpNAC, NtpCON, NNN0, NNN1 of the table assembly
  TableWindowState tableWindow;   // the bit-table window's settings and what it shows
  ProposalState proposal;         // candidateScore, baseScore and the choices of the proposal
};

}  // namespace wb
