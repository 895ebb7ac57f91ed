"""Lists the tests a ctest run skipped, each with the reason it gave (GTEST_SKIP's message),
from the run's LastTest.log: ctest's own summary names them without saying why.
Usage: python3 scripts/skip_reasons.py build/dev/Testing/Temporary/LastTest.log"""
import re
import sys


def skip_reasons(log):
    """(test, reason) for each skipped test of the log, in the log's order."""
    found = []
    name, reason, grabbing = None, [], False
    for line in log.splitlines():
        started = re.match(r"^\d+/\d+ Test: (.+)$", line)
        if started:
            name, reason, grabbing = started.group(1), [], False
        elif re.search(r":\d+: Skipped$", line):
            reason, grabbing = [], True
        elif line.startswith("[  SKIPPED ] ") and grabbing:
            found.append((name, " ".join(part for part in reason if part) or "no reason given"))
            grabbing = False
        elif grabbing:
            reason.append(line.strip())
    return found


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
        found = skip_reasons(f.read())
    if found:
        print("\nWhy they were skipped:")
        for name, reason in found:
            print(f"\t{name}: {reason}")


if __name__ == "__main__":
    main()
