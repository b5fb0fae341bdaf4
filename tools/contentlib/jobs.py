"""Runs the many small drawings of one recipe side by side.

A recipe hands over {output path: (function, arguments)}; every output that
is missing or older than the recipe's sources is made again, the others are
left alone, so a second run of make-content costs almost nothing. The work
is spread over the machine's cores (CI may have only two).
"""
import multiprocessing
import os
import sys

from PIL import Image

import art


def stale(paths, sources):
    """The outputs that are missing or older than any source."""
    newest = max(os.path.getmtime(s) for s in sources)
    out = []
    for path in paths:
        try:
            if os.path.getmtime(path) > newest:
                continue
        except OSError:
            pass
        out.append(path)
    return out


def sources_of(recipe_file, *modules):
    """The recipe, art.py and any further helper modules it draws with."""
    return art.recipe_sources(recipe_file) + [os.path.abspath(m.__file__) for m in modules]


_work = []


def _run_one(index):
    path, function, args = _work[index]
    result = function(*args)
    if isinstance(result, Image.Image):
        art.save(result, path, quiet=True)
    return path


def build(tasks, sources, label):
    """tasks: {path: (function, args)}; a function returns the picture to
    save at path, or writes path itself and returns None."""
    todo = stale(list(tasks), sources)
    if not todo:
        return
    _work[:] = [(path,) + tuple(tasks[path]) for path in todo]
    workers = min(len(_work), os.cpu_count() or 1)
    if workers > 1:
        # Forked workers inherit the task list, so a task may be any
        # callable (a lambda too); only its index crosses over.
        with multiprocessing.get_context("fork").Pool(workers) as pool:
            for _ in pool.imap_unordered(_run_one, range(len(_work)), chunksize=1):
                pass
    else:
        for index in range(len(_work)):
            _run_one(index)
    print("made %d file(s): %s" % (len(_work), label))
    sys.stdout.flush()
