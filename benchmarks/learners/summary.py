#!/usr/bin/env python3
"""Turns bench_learners' JSON output (--benchmark_format=json) into the README's table.

usage: build/benchmarks/learners/bench_learners --benchmark_format=json > out.json
       python3 benchmarks/learners/summary.py out.json
"""
import json
import sys


def main():
    runs = json.load(open(sys.argv[1]))["benchmarks"]
    rows = {}
    order = []
    for b in runs:
        kind, _, table = b["name"].partition("/")
        table = table.split("/")[0]
        if table not in rows:
            rows[table] = {}
            order.append(table)
        rows[table][kind] = b

    def acc(b, key):
        return f"{100 * b[key]:.1f}" if b and key in b and not b.get("error_occurred") else "—"

    def ms(b):
        if not b or b.get("error_occurred"):
            return "—"
        return f"{b['real_time']:.2f}" if b["time_unit"] == "ms" else str(b["real_time"])

    def secs(b, key):
        return f"{b[key]:.2f}" if b and key in b and not b.get("error_occurred") else "—"

    print("| table | rows x cols | decoding: train % / fit ms / LOO % / LOO s | series LOO % / s "
          "| sklearn: train % / fit ms / LOO % / LOO s | J48: train % / build ms / LOO % / run s |")
    print("|---|---|---|---|---|---|")
    for t in order:
        r = rows[t]
        d, l, s, k, j = (r.get(x) for x in ("Decode", "DecodeLeaveOneOut", "Series", "Sklearn", "J48"))
        loo_s = f"{l['real_time'] / 1000:.2f}" if l else "—"
        series = f"{acc(s, 'loo_acc')} / {s['real_time'] / 1000:.2f}" if s else "—"
        print(f"| {t} | {int(d['rows'])} x {int(d['cols'])} "
              f"| {acc(d, 'train_acc')} / {ms(d)} / {acc(l, 'loo_acc')} / {loo_s} "
              f"| {series} "
              f"| {acc(k, 'train_acc')} / {ms(k)} / {acc(k, 'loo_acc')} / {secs(k, 'loo_s')} "
              f"| {acc(j, 'train_acc')} / {ms(j)} / {acc(j, 'loo_acc')} / {secs(j, 'loo_s')} |")


if __name__ == "__main__":
    main()
