"""A study of ksw-cli --batch cases spread over Dask workers, one task a line.

    python3 dask_study.py STUDY.jsonl RESULTS.jsonl [SCHEDULER]

RESULTS gets what `ksw-cli --batch STUDY.jsonl` writes, byte for byte. Without SCHEDULER the
workers are two processes of this machine; with a scheduler's address (tcp://host:8786) they
are those of a cluster of machines (dask-scheduler, and dask-worker on each, with ksw on their
PYTHONPATH). The same code runs on both.
"""
import sys

from dask.distributed import Client, LocalCluster

import ksw


def result_line(line, number):
    # A function of this script, which Dask sends by value: ksw's own functions do not pickle.
    return ksw.batch_line(line, number)


def run_study(client, lines):
    """The batch's result lines of the study's lines, in their order."""
    futures = client.map(result_line, lines, range(1, len(lines) + 1), pure=False)
    return [result for result in client.gather(futures) if result]  # a blank line has none


def main(study, results, scheduler=None):
    with open(study, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines[-1] == "":
        lines.pop()  # the text after the last newline, when there is none
    if scheduler is None:
        cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                               host="127.0.0.1", dashboard_address=None)
    else:
        cluster = scheduler
    with Client(cluster) as client:
        found = run_study(client, lines)
    if scheduler is None:
        cluster.close()
    with open(results, "w", encoding="utf-8", newline="") as f:
        f.writelines(line + "\n" for line in found)


if __name__ == "__main__":
    main(*sys.argv[1:])
