#!/usr/bin/python3
"""Times Python's feedparser on one feed file, for FeedParserBench.

Prints the seconds of one parse (median of the runs) and the number of entries.
"""
import statistics
import sys
import time

import feedparser


def main():
    path, min_seconds = sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    with open(path, "rb") as f:
        data = f.read()
    times, entries, spent = [], 0, 0.0
    while not times or spent < min_seconds:
        start = time.perf_counter()
        result = feedparser.parse(data)
        elapsed = time.perf_counter() - start
        times.append(elapsed)
        spent += elapsed
        entries = len(result.entries)
    print(f"{statistics.median(times):.9f} {entries} {len(times)}")


if __name__ == "__main__":
    main()
