#!/usr/bin/env python3
"""Bakes assets/ sources (SVG art, sound recipes, text catalogues, layouts, particles) into an
asset root."""
import argparse
import concurrent.futures as futures
import os
import sys
import tempfile
import time
from pathlib import Path

import bake_art
import bake_catalogues
import bake_sounds
import bake_text
import manifest

ASSETS = Path(__file__).resolve().parent.parent
KINDS = (bake_art, bake_catalogues, bake_sounds, bake_text)


def collect_jobs():
    jobs = {}
    for kind in KINDS:
        for job in kind.jobs(ASSETS):
            if job.name in jobs:
                sys.exit(f"bake: {job.name} is made by two sources")
            jobs[job.name] = job
    return jobs


def run_job(job, root):
    target = root / job.name
    target.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="bake-") as tmp:
        made = Path(tmp) / ("out" + target.suffix)
        job.run(made, Path(tmp))
        _move(made, target)
    return job.name


def _move(made, target):
    # Copy beside the target first so a half-written file never carries the final name.
    staging = target.with_name("." + target.name + ".part")
    staging.write_bytes(made.read_bytes())
    os.replace(staging, target)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", type=Path, help="asset root to bake into")
    parser.add_argument("-j", "--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("-v", "--verbose", action="store_true")
    args = parser.parse_args()
    root = args.root.resolve()
    root.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()

    jobs = collect_jobs()
    done = manifest.load(root)
    for stale in manifest.stale(done, jobs, root):
        (root / stale).unlink(missing_ok=True)
        done.pop(stale, None)
    todo = [j for j in jobs.values() if done.get(j.name) != j.key or not (root / j.name).exists()]

    failed = []
    with futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        running = {pool.submit(run_job, job, root): job for job in todo}
        for finished in futures.as_completed(running):
            job = running[finished]
            try:
                finished.result()
                done[job.name] = job.key
                if args.verbose:
                    print(f"baked {job.name}")
            except Exception as error:  # report every broken source, not just the first
                failed.append(f"{job.name}: {error}")
                done.pop(job.name, None)
    manifest.save(root, {name: key for name, key in done.items() if name in jobs})

    print(f"bake: {len(todo)} of {len(jobs)} assets baked into {root} "
          f"in {time.monotonic() - started:.1f} s")
    for line in failed:
        print(f"bake: FAILED {line}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
