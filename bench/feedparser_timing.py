#!/usr/bin/python3
"""Times Python's feedparser on one feed file, for FeedParserBench.

    feedparser_timing.py FILE [MIN_SECONDS]   median wall time of repeated parses
    feedparser_timing.py FILE --first         CPU time of this interpreter's first parse

Prints the seconds of one parse, the number of entries and the number of parses.
"""
import statistics
import sys
import time

import feedparser


def main():
    path = sys.argv[1]
    first = len(sys.argv) > 2 and sys.argv[2] == "--first"
    min_seconds = float(sys.argv[2]) if len(sys.argv) > 2 and not first else 1.0
    with open(path, "rb") as f:
        data = f.read()
    if first:
        # The module is imported above, as a program would have it before
        # a feed arrives; the parse is timed as our parser's is, on its thread.
        start = time.thread_time()
        result = feedparser.parse(data)
        print(f"{time.thread_time() - start:.9f} {len(result.entries)} 1")
        return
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
