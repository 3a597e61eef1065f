#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "bench/function_orders.h"
#include "bittable/bit_table.h"
#include "core/rng.h"
#include "core/tree_codes.h"

namespace wb {

constexpr int32_t kDiagramSlots = 1024;  // node numbers 0..1023 (9 bits: 1023 nodes)

// Number of binary digits of i: the level of node i (levelOf(0) = 0).
inline int levelOf(int32_t i) { return i > 0 ? std::bit_width(static_cast<uint32_t>(i)) : 0; }

// Check items of the test bench's File menu: the source of the function.
enum class FileItem : uint8_t {
  N7bitn2171,  // "n-bit n**2 (1-n)"
  N7bitn2711,  // "n-bit n**2 (n-1)"
  n211,        // "n**2 (1-n)"
  n2711,       // "n**2 (n-1)"
};

using NodeLayout = std::array<int16_t, kDiagramSlots>;

// Bookkeeping of the fast reducer: structural signatures per node (hash-consed), the
// nodes whose signature may be stale, and the nodes a purge or a redundancy pass must
// look at. Only the reducer touches it.
struct ReducerCache {
  std::array<int32_t, kDiagramSlots> sigId{};  // canonical id of the sub-diagram layout
  std::array<uint8_t, kDiagramSlots> dirty{};  // sigId may be stale (ancestors then too)
  std::vector<uint16_t> dirtyList;
  std::array<uint8_t, kDiagramSlots> inPurge{}, inTouched{};
  std::vector<uint16_t> purgeList;    // killed nodes and ends of new edges
  std::vector<uint16_t> touchedList;  // sources of new edges (redundancy candidates)
  std::vector<uint16_t> stack;        // scratch of the dirty marking
  std::vector<int32_t> filled;        // scratch: filled positions of a layout
  std::vector<uint16_t> work;         // scratch: ids to recompute
  // Unique table (code, lo id, hi id) -> id, open addressing, generation stamped.
  static constexpr uint32_t kTableSize = 1u << 14;
  static constexpr int32_t kMaxIds = 1 << 13;
  std::vector<uint64_t> keys;
  std::vector<int32_t> ids;
  std::vector<uint32_t> stamps;
  uint32_t generation = 0;
  int32_t idCount = 0;
  bool stale = true;  // every sigId must be worked out again (the diagram was rebuilt)
  // Per-id scratch of a "Next" scan.
  std::vector<uint32_t> seenStamp;
  std::vector<int32_t> firstOf, secondOf;
  uint32_t scanStamp = 0;
};

// Work arrays of the top-down reduction of a complete tree (reduceCompleteTopDown).
struct TopDownScratch {
  static constexpr int32_t kPairKeys = 1 << 12;
  std::array<uint8_t, kDiagramSlots> builtYes{};  // YES leaves of the complete tree
  std::array<int32_t, kDiagramSlots> cls{};       // class of each complete sub-tree
  std::array<uint32_t, kPairKeys> pairStamp{};    // pair of child classes seen in this level
  std::array<int32_t, kPairKeys> pairClass{};
  uint32_t stamp = 0;
  std::array<int32_t, kDiagramSlots / 2 + 1> classStart{};  // members of class c from here
  std::array<int32_t, kDiagramSlots / 2> classNext{}, classHead{};
  std::array<uint16_t, kDiagramSlots / 2> members{};    // living nodes of a level by class
  std::array<uint64_t, kDiagramSlots / 128> pending{};  // lowest node of each class to merge
  std::array<int16_t, kDiagramSlots> headAt{};          // level base + class: the class's survivor
  std::array<int16_t, kDiagramSlots> rep{};         // survivor: itself, or where it collapsed to
  std::array<uint16_t, kDiagramSlots> lo{}, hi{};   // successors of the nodes left
  std::array<uint16_t, kDiagramSlots> survivors{};  // per level, ascending
  std::array<int32_t, 12> levelStart{};             // survivors of level l from here
  std::vector<uint16_t> listed;                     // inner nodes given edges by the last reduction
};

// The test bench's decision diagram and the state of its window. Node numbering is the
// heap order of a complete tree: node 1 the root, node i has children 2i (variable 0)
// and 2i+1 (variable 1); leaf leafCount+r stands for table row r.
//
// The edge matrices loEdge[i][j] / hiEdge[i][j] are held as lists: loEdge[i] lists the
// j with loEdge[i][j] = 1 in ascending order, loParent[j] the i with loEdge[i][j] = 1.
struct Diagram {
  int32_t nodeSlots = 128;                                          // node numbers in use, 2^(n+1)
  int32_t leafCount = 64;                                           // 2^n
  std::array<uint8_t, kDiagramSlots> alive{};                       // 1 = the node exists
  std::array<uint8_t, kDiagramSlots> yesLeaf{};                     // leaf answering 1
  std::array<uint8_t, kDiagramSlots> noLeaf{};                      // leaf answering 0
  std::array<std::vector<uint16_t>, kDiagramSlots> loEdge, hiEdge;  // successors
  std::array<std::vector<uint16_t>, kDiagramSlots> loParent, hiParent;  // predecessors
  int32_t nodeA = 2, nodeB = 3;  // the pair of the last "Next"
  int32_t parentNode = 1;        // a node with edges to nodeA and nodeB
  bool pairFound = false;
  bool sharedParent = false;
  NodeLayout treeNode{}, treeinNode{};   // node number at each layout position
  std::array<int32_t, 12> levelCount{};  // living nodes per level after the last count
  int32_t totalNodes = 0;
  int16_t currentLevel = 0;                             // level line emphasised in the drawing
  std::array<int32_t, kDiagramSlots> nodeX{}, nodeY{};  // drawing positions

  // Table columns the levels 1..n test, top down, when the tree was built from the
  // function re-indexed in another order ("Best order", "Sift"); empty: the bench's own.
  std::vector<int> orderColumns;
  bool completeTree = false;  // as buildCompleteTree left it: nothing merged since
  // Off: "ALL " on a complete tree runs its commands one by one like any other "ALL "
  // (the tests compare both ways).
  bool topDownShortcut = true;

  // A function "Import function..." read whose size the drawing does not take (2 to 5
  // or 10 to 20 bits), and its per-level counts (levels 1..n+1, the leaves last) as the
  // last reduction or order left them; bits 0 while the bench works on its table.
  TruthTable imported;
  std::vector<int32_t> importedLevels;

  ReducerCache cache;
  TopDownScratch topDown;
  // The edge lists are those the top-down reduction wrote (topDown.listed holds every
  // node with a successor); any other change of the lists turns it off.
  bool listsFromTopDown = false;

  int bits() const { return levelOf(leafCount) - 1; }
  bool hasLo(int32_t i, int32_t j) const;
  bool hasHi(int32_t i, int32_t j) const;
};

// Builds the complete tree of table rows 0..leafCount-1 (class in column 0) with the
// current nodeSlots and leafCount. Every slot is cleared first, so nothing of an earlier
// build (of another size) stays behind.
void buildCompleteTree(Diagram& d, const BitTable& dt);
// The same from the classes of rows 0..leafCount-1 (missing rows answer 0).
void buildCompleteTree(Diagram& d, const std::vector<uint8_t>& classes);

// Layout of the sub-diagram under x into codes and node numbers (both cleared in full).
void buildLayout(const Diagram& d, int32_t x, HeapTree& codes, NodeLayout& nodes);

// The layouts of nodeA into tree and nodeB into treein; true when positions 0..254 agree.
bool equivalentPair(Diagram& d, HeapTree& tree, HeapTree& treein);

// "Next<level>" without its window effects: finds the first equivalent pair of living
// nodes on the level, the shared parent, and leaves in tree/treein the layouts of the
// last pair tested. Returns whether any layout was built. Precondition: 3 <= level <= 10.
bool findPair(Diagram& d, int level, HeapTree& tree, HeapTree& treein);

// "Case 1" and "Case 0" without their window effects: merge the pending pair (nothing
// unless pairFound and not sharedParent, resp. pairFound and sharedParent). Return
// whether the merge ran (and built layouts into tree/treein).
bool mergeCase1(Diagram& d, HeapTree& tree, HeapTree& treein);
bool mergeCase0(Diagram& d, HeapTree& tree, HeapTree& treein);

// "ALL " (the "D" of levels 3..n+1 in turn, each "Next", random exchange and merge
// until no pair is left, then the count) on a complete tree of n bits that nothing has
// merged since it was built. Leaves exactly what the commands one by one leave: the
// diagram, pair, parent, flags, layouts, count and random draws. Returns false and does
// nothing when the diagram is not such a tree (the commands then do the work).
bool reduceCompleteTopDown(Diagram& d, int n, Rng& rng, HeapTree& tree, HeapTree& treein);

// The same as buildCompleteTree from dt followed by reduceCompleteTopDown, without
// building the complete tree's lists first (the flip series does both every tick).
// False, and nothing done, when the shortcut is off or the sizes are not those of n bits.
bool reduceTableTopDown(Diagram& d, const BitTable& dt, int n, Rng& rng, HeapTree& tree,
                        HeapTree& treein);

// Drops what the reducer has cached about the diagram (after its lists were rewritten).
void forgetReducerState(Diagram& d);

// The count "res": levelCount and totalNodes from the living nodes.
void countNodes(Diagram& d);

// Code of node x in a layout: -10000 for a NO leaf, 10000 for a YES leaf, else its level.
int16_t nodeCode(const Diagram& d, int32_t x);

}  // namespace wb
