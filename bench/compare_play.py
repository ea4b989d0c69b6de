#!/usr/bin/env python3
"""Compares the play of two quirval-cli builds: the bench fingerprint, the selfplay game, and
`think --scores` (exit code, output and errors) on every position of the self-play game and of seeded
random games, with `perft 3 --divide` on every tenth of those positions. Exit 1 on any difference.

usage: bench/compare_play.py OLD_CLI NEW_CLI [RANDOM_GAMES] [PLIES]
"""
import concurrent.futures
import random
import subprocess
import sys

JOBS = 4


def run(cli, *args):
    done = subprocess.run([cli, *args], capture_output=True, text=True, check=False)
    return done.returncode, done.stdout, done.stderr


def bench_facts(cli):
    # Timing lines differ from run to run; the rest must not.
    code, out, _ = run(cli, "bench")
    return code, [line for line in out.splitlines() if line.split(":")[0] in ("positions", "candidates", "hash")]


def perft_counts(cli, moves):
    # The counts only: the timing goes to the error stream.
    code, out, _ = run(cli, "perft", "3", *moves, "--divide")
    return code, out


def compare_line(old, new, moves, first, last):
    """think --scores after the prefixes first..last of moves; returns (positions compared, differences)."""
    differences = []
    for k in range(first, last):
        prefix = moves[:k]
        if run(old, "think", "--scores", *prefix) != run(new, "think", "--scores", *prefix):
            differences.append("think --scores differs after " + " ".join(prefix))
        if k % 10 == 0 and perft_counts(old, prefix) != perft_counts(new, prefix):
            differences.append("perft 3 differs after " + " ".join(prefix))
    return last - first, differences


def random_game(old, new, seed, plies):
    """A game of seeded random legal moves, taken from old's think output, compared position by position."""
    rng = random.Random(seed)
    moves, differences = [], []
    for k in range(plies + 1):
        a, b = run(old, "think", "--scores", *moves), run(new, "think", "--scores", *moves)
        if a != b:
            differences.append("think --scores differs after " + " ".join(moves))
        if k % 10 == 0 and perft_counts(old, moves) != perft_counts(new, moves):
            differences.append("perft 3 differs after " + " ".join(moves))
        code, out, _ = a
        legal = [line.split()[0] for line in out.splitlines()[1:]]
        if code != 0 or not legal or k == plies:
            return k + 1, differences
        moves.append(rng.choice(legal))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    old, new = sys.argv[1], sys.argv[2]
    games = int(sys.argv[3]) if len(sys.argv) > 3 else 6
    plies = int(sys.argv[4]) if len(sys.argv) > 4 else 120
    differences = []
    if bench_facts(old) != bench_facts(new):
        differences.append(f"bench differs: {bench_facts(old)} {bench_facts(new)}")
    old_game, new_game = run(old, "selfplay"), run(new, "selfplay")
    if old_game != new_game:
        differences.append("selfplay differs")
    if old_game[0] != 0 or not old_game[1]:
        differences.append("selfplay of the old build failed")
    positions = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=JOBS) as pool:
        line = old_game[1].split("\n")[0].split()
        jobs = [pool.submit(compare_line, old, new, line, k, min(k + 40, len(line) + 1))
                for k in range(0, len(line) + 1, 40)]
        jobs += [pool.submit(random_game, old, new, 9 + game, plies) for game in range(games)]
        for job in jobs:
            count, found = job.result()
            positions += count
            differences += found
    for line in differences[:20]:
        print(line)
    print(f"compared bench, selfplay, think --scores and perft on {positions} positions: "
          f"{'SAME' if not differences else 'DIFFERENT'}")
    sys.exit(1 if differences else 0)


main()
