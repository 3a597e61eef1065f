// Drives the GTP engine with @sabaki/gtp's Controller through one 9 x 9 game: boardsize 9,
// clear_board, komi 7, then genmove b / genmove w in turn until two passes in a row, then
// final_score. Every response must be a success with the command's id, every move a point
// of the board that is empty on an independently kept board (captures applied), and the
// score a GTP result. Exits 0 when all holds, 1 with a message on the first fault, and 77
// (skipped) when the package is not installed.
//
// usage: node drive_game.mjs PEERS_FOLDER ENGINE [ENGINE_ARGS...]
import {createRequire} from 'node:module';
import path from 'node:path';

const SKIP = 77;
const SIZE = 9;
const MAX_MOVES = 200;
const LETTERS = 'ABCDEFGHJ';  // GTP columns skip I

const [peers, engine, ...engineArgs] = process.argv.slice(2);
if (!peers || !engine) {
  console.error('usage: node drive_game.mjs PEERS_FOLDER ENGINE [ENGINE_ARGS...]');
  process.exit(2);
}

let Controller;
try {
  const require = createRequire(path.join(path.resolve(peers), 'node_modules', 'x.js'));
  ({Controller} = require('@sabaki/gtp'));
} catch {
  console.log(`@sabaki/gtp is not installed in ${peers} (tests/gtp/sabaki/install-peers)`);
  process.exit(SKIP);
}

const stderrLines = [];
function fail(message) {
  console.error(`FAIL: ${message}`);
  if (stderrLines.length > 0) console.error(`engine stderr:\n${stderrLines.join('\n')}`);
  process.exit(1);
}

// A board that follows the game so that a move onto an occupied point is caught.
const board = Array.from({length: SIZE}, () => Array(SIZE).fill(null));
function neighbours(x, y) {
  return [[x - 1, y], [x + 1, y], [x, y - 1], [x, y + 1]].filter(
      ([a, b]) => a >= 0 && a < SIZE && b >= 0 && b < SIZE);
}
function groupWithoutLiberty(x, y) {
  const colour = board[y][x];
  const seen = new Set([`${x},${y}`]);
  const stack = [[x, y]];
  while (stack.length > 0) {
    const [a, b] = stack.pop();
    for (const [c, d] of neighbours(a, b)) {
      if (board[d][c] === null) return null;
      if (board[d][c] === colour && !seen.has(`${c},${d}`)) {
        seen.add(`${c},${d}`);
        stack.push([c, d]);
      }
    }
  }
  return [...seen].map(s => s.split(',').map(Number));
}
function play(colour, x, y) {
  board[y][x] = colour;
  for (const [a, b] of neighbours(x, y)) {
    if (board[b][a] !== null && board[b][a] !== colour) {
      for (const [c, d] of groupWithoutLiberty(a, b) ?? []) board[d][c] = null;
    }
  }
  if (groupWithoutLiberty(x, y) !== null) return false;  // suicide
  return true;
}

// Parses a genmove answer: 'pass', or [x, y] for a point of the board, or null.
function parseVertex(text) {
  const t = text.trim().toUpperCase();
  if (t === 'PASS') return 'pass';
  const m = /^([A-HJ-T])([0-9]{1,2})$/.exec(t);
  if (!m) return null;
  const x = LETTERS.indexOf(m[1]);
  const row = Number(m[2]);
  if (x < 0 || row < 1 || row > SIZE) return null;
  return [x, SIZE - row];
}

let finished = false;
const controller = new Controller(engine, engineArgs);
controller.on('stderr', ({content}) => stderrLines.push(content));
controller.on('stopped', () => {
  if (!finished) fail('the engine stopped before the game was over');
});
let nextId = 1;
const watchdog = setTimeout(() => fail('no end within 8 s'), 8000);

async function send(name, ...args) {
  const id = nextId++;
  let response;
  try {
    response = await controller.sendCommand({id, name, args});
  } catch (err) {
    fail(`${name} ${args.join(' ')}: ${err.message}`);
  }
  if (response.error) fail(`${name} ${args.join(' ')} answered "? ${response.content}"`);
  if (response.id !== id) fail(`${name} answered with id ${response.id}, sent ${id}`);
  return response.content;
}

controller.start();
const version = await send('protocol_version');
if (version !== '2') fail(`protocol_version is "${version}"`);
await send('boardsize', String(SIZE));
await send('clear_board');
await send('komi', '7');

let passesInRow = 0;
let moves = 0;
const colours = ['b', 'w'];
while (passesInRow < 2) {
  if (moves === MAX_MOVES) fail(`no two passes in a row within ${MAX_MOVES} moves`);
  const colour = colours[moves % 2];
  const answer = await send('genmove', colour);
  const vertex = parseVertex(answer);
  if (vertex === null) fail(`move ${moves + 1}: genmove ${colour} gave "${answer}"`);
  moves++;
  if (vertex === 'pass') {
    passesInRow++;
    continue;
  }
  passesInRow = 0;
  const [x, y] = vertex;
  if (board[y][x] !== null) fail(`move ${moves}: ${colour} ${answer} is occupied`);
  if (!play(colour, x, y)) fail(`move ${moves}: ${colour} ${answer} is suicide`);
}

const score = await send('final_score');
if (!/^(0|[BW]\+[0-9]+(\.[05])?)$/.test(score)) fail(`final_score gave "${score}"`);
finished = true;
clearTimeout(watchdog);
await controller.stop();
console.log(`${moves} moves, ending in two passes; final_score ${score}`);
process.exit(0);
