#include "engine/self_play.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace wb {

namespace {

bool samePosition(const uint8_t (&x)[19][19], const uint8_t (&y)[19][19]) {
  return std::memcmp(x, y, sizeof x) == 0;
}

}  // namespace

void SelfPlay::gameReset() {
  gen_.reset();
  board_.clearPoints();
  board_.myLost = board_.yourLost = 0;
  game_.gamePassCount = 0;
  board_.myKoPoint = board_.yourKoPoint = {-1, -1};
  rng_.seed(static_cast<uint32_t>(clock_.seconds()));
  board_.myColor = BLACK;
  board_.yourColor = WHITE;
}

GameEffects SelfPlay::effects() const {
  GameEffects fx;
  fx.timerOn = game_.timerOn;
  fx.interval = game_.interval;
  return fx;
}

GameEffects SelfPlay::startGame(bool newLog) {
  game_.gamePassCount = 0;
  std::memset(game_.historyA, EMPTY, sizeof game_.historyA);
  std::memset(game_.historyB, EMPTY, sizeof game_.historyB);
  record_.entryIndex = 1;
  record_.clearList();
  // Each game's passes count against moveList's capacity on their own.
  record_.moveCount = 0;
  std::memset(record_.moveList, 0, sizeof record_.moveList);
  // The second reset changes nothing but the seed, which comes from the same clock.
  gameReset();
  gameReset();
  board_.myColor = BLACK;
  board_.yourColor = WHITE;
  int32_t a = -1, b = -1;
  gen_.generateMove(board_, rng_, a, b);
  // On the empty board the corner opening always answers, so this is never a pass.
  game_.logging = newLog;
  if (newLog) {
    game_.moves.clear();
    game_.played = true;
    game_.endReason.clear();
    game_.finalCount.reset();
  }
  if (onBoard(a, b)) {
    board_.p[a][b] = BLACK;
    record_.appendLine(moveEntry(board_.blackToMove, a, b));
    if (newLog) game_.moves.push_back(moveEntry(1, a, b));  // Black's stone whatever the turn
  }
  std::memcpy(game_.historyC, board_.p, sizeof board_.p);
  game_.positions.clear();
  game_.excludedCount = 0;
  game_.gameSteps = 0;
  game_.timerOn = true;
  GameEffects fx = effects();
  fx.redraw = true;
  return fx;
}

void SelfPlay::endGame(GameEffects& fx, const char* why) {
  game_.gamePassCount = std::max(game_.gamePassCount, 2);
  game_.timerOn = false;
  fx.status = why;
  if (game_.logging) game_.endReason = why;
}

void SelfPlay::recordPass(GameEffects& fx) {
  if (game_.gamePassCount < INT32_MAX) game_.gamePassCount += 1;
  const std::string entry = passEntry(board_.blackToMove);
  record_.appendToMoveList(entry);
  record_.appendLine(entry);
  if (game_.logging) game_.moves.push_back(entry);
  // Two passes end the game, and so do more after a resumed finished game.
  if (game_.gamePassCount >= 2) {
    game_.timerOn = false;
    if (game_.logging) game_.finalCount = areaCount(board_.p);
  }
  if (record_.moveCount >= GameRecord::kMoveSlots) endGame(fx, kMoveListFullStatus);
}

// Keeps the board the accepted move left; true when the same side left it before.
bool SelfPlay::cameBack() {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a over the points
  for (const auto& column : board_.p)
    for (uint8_t point : column) hash = (hash ^ point) * 1099511628211ull;
  const auto mover = static_cast<uint8_t>(board_.myColor);
  for (const SelfPlayState::Seen& seen : game_.positions)
    if (seen.hash == hash && seen.mover == mover && samePosition(seen.p, board_.p)) return true;
  SelfPlayState::Seen& added = game_.positions.emplace_back();
  added.hash = hash;
  added.mover = mover;
  std::memcpy(added.p, board_.p, sizeof added.p);
  return false;
}

GameEffects SelfPlay::step() {
  GameEffects fx;
  if (record_.entryIndex < INT32_MAX) record_.entryIndex += 1;
  board_.blackToMove = board_.blackToMove == 1 ? 0 : 1;
  board_.setRolesForMover();
  const int opponent = board_.blackToMove ? WHITE : BLACK;
  game_.excludedCount = 0;
  // What a refused try takes back: the board with its captures, the counters and the
  // ko points. yourKoPoint holds the single stone of the mover that the last capture
  // took, so a try there that captures exactly one stone is an immediate ko retake; a
  // try whose group keeps no liberty is a suicide. Both are refused like a repetition.
  uint8_t before[19][19];
  std::memcpy(before, board_.p, sizeof before);
  const int32_t myLostBefore = board_.myLost, yourLostBefore = board_.yourLost;
  const BoardPoint myKoBefore = board_.myKoPoint, yourKoBefore = board_.yourKoPoint;

  for (;;) {
    for (int k = 0; k < game_.excludedCount; k++)
      board_.p[game_.excludedList[k].a][game_.excludedList[k].b] = EXCLUDED;
    int32_t a = -1, b = -1;
    gen_.generateMove(board_, rng_, a, b);
    for (auto& column : board_.p)
      for (uint8_t& point : column)
        if (point == EXCLUDED) point = EMPTY;
    if (a == -1 || !onBoard(a, b) || board_.p[a][b] != EMPTY) {
      recordPass(fx);
      break;
    }
    board_.p[a][b] = static_cast<uint8_t>(board_.myColor);
    const int captured = board_.removeDead(opponent);
    const bool koRetake = captured == 1 && yourKoBefore == BoardPoint{a, b};
    board_.libCount = 0;
    board_.countLiberties(a, b, board_.myColor);
    const bool suicide = board_.libCount == 0;
    if (koRetake || suicide || samePosition(board_.p, game_.historyA) ||
        samePosition(board_.p, game_.historyB)) {
      // Refused: the try is taken back whole and its point barred for the rest of the
      // step. Every try starts from the same board, so each history board and the ko
      // point refuse one point at most; only suicides could fill the list, and then the
      // step passes.
      std::memcpy(board_.p, before, sizeof before);
      board_.myLost = myLostBefore;
      board_.yourLost = yourLostBefore;
      board_.myKoPoint = myKoBefore;
      board_.yourKoPoint = yourKoBefore;
      if (game_.excludedCount >= SelfPlayState::kExcludedSlots) {
        recordPass(fx);
        break;
      }
      game_.excludedList[game_.excludedCount++] = {a, b};
      continue;
    }
    fx.moveAccepted = true;
    game_.gamePassCount = 0;
    if (game_.logging) {
      game_.moves.push_back(moveEntry(board_.myColor == BLACK ? 1 : 0, a, b));
      game_.finalCount.reset();
    }
    std::memcpy(game_.historyA, game_.historyB, sizeof game_.historyA);
    std::memcpy(game_.historyB, game_.historyC, sizeof game_.historyB);
    std::memcpy(game_.historyC, board_.p, sizeof game_.historyC);
    fx.entryIndexText = std::to_string(record_.entryIndex);
    if (game_.timerOn && cameBack()) endGame(fx, kCycleStatus);
    break;
  }

  fx.redraw = !samePosition(before, board_.p);
  if (game_.gameSteps < INT32_MAX) game_.gameSteps += 1;
  if (game_.gameSteps >= SelfPlayState::kStepLimit && game_.timerOn) endGame(fx, kStepLimitStatus);
  fx.timerOn = game_.timerOn;
  fx.interval = game_.interval;
  return fx;
}

GameEffects SelfPlay::stopGame() {
  game_.timerOn = false;
  return effects();
}

GameEffects SelfPlay::resumeGame() {
  game_.timerOn = true;
  return effects();
}

GameEffects SelfPlay::longerInterval() {
  const int64_t t = game_.interval;
  int64_t next = t * 3 / 2;  // t * 1.5 truncated
  // At 1 ms the product truncates back to 1; step up by one so the command still works.
  next = std::max(next, t + 1);
  game_.interval = static_cast<int32_t>(
      std::clamp<int64_t>(next, SelfPlayState::kMinInterval, SelfPlayState::kMaxInterval));
  return effects();
}

GameEffects SelfPlay::shorterInterval() {
  const double scaled = static_cast<double>(game_.interval) * 0.6666666666666666667;
  const int64_t next = static_cast<int64_t>(scaled);
  game_.interval = static_cast<int32_t>(
      std::clamp<int64_t>(next, SelfPlayState::kMinInterval, SelfPlayState::kMaxInterval));
  return effects();
}

}  // namespace wb
