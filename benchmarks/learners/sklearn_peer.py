#!/usr/bin/python3
"""The scikit-learn peer of bench_learners: loads a table exported as ARFF (checking it
against the same table exported as CSV), fits DecisionTreeClassifier with the entropy
criterion and the given depth, and prints one JSON line: training accuracy, the
fitting time, and the leave-one-out accuracy with its total time.

usage: sklearn_peer.py TABLE.arff TABLE.csv DEPTH
"""
import json
import sys
import time

import numpy as np
from scipy.io import arff
from sklearn.tree import DecisionTreeClassifier


def load_arff(path):
    data, meta = arff.loadarff(path)
    names = meta.names()
    for name in names:
        kind, values = meta[name]
        if kind != "nominal" or sorted(values) != ["0", "1"]:
            raise SystemExit(f"{path}: attribute {name} is {kind} {values}, not {{0,1}}")
    table = np.column_stack([(data[n] == b"1") for n in names]).astype(np.int8)
    return names, table


def main():
    arff_path, csv_path, depth = sys.argv[1], sys.argv[2], int(sys.argv[3])
    names, table = load_arff(arff_path)
    csv = np.loadtxt(csv_path, delimiter=",", skiprows=1, dtype=np.int8, ndmin=2)
    matches = csv.shape == table.shape and bool((csv == table).all())
    cls = names.index("class")
    y = table[:, cls]
    X = np.delete(table, cls, axis=1)

    def learner():
        return DecisionTreeClassifier(criterion="entropy", max_depth=depth, random_state=0)

    start = time.perf_counter()
    tree = learner().fit(X, y)
    fit_s = time.perf_counter() - start
    train_acc = float((tree.predict(X) == y).mean())

    n = len(y)
    right = 0
    start = time.perf_counter()
    keep = np.ones(n, dtype=bool)
    for r in range(n):
        keep[r] = False
        right += int(learner().fit(X[keep], y[keep]).predict(X[r:r + 1])[0] == y[r])
        keep[r] = True
    loo_s = time.perf_counter() - start

    print(json.dumps({"arff_matches_csv": int(matches), "rows": n, "cols": table.shape[1],
                      "train_acc": train_acc, "fit_s": fit_s, "loo_acc": right / n,
                      "loo_s": loo_s}))


if __name__ == "__main__":
    main()
