"""The README's Dask study on a local cluster of two worker processes writes what ksw-cli --batch
writes for the same study, byte for byte."""
import os
import subprocess
import sys

from conftest import cli


def test_dask_study_is_the_batch(tmp_path, source):
    example = f"{source}/python/examples/dask_study.py"
    study = tmp_path / "study.jsonl"
    cases = [f'{{"variant": "{v}", "young": {e}, "sweep": "1:1000:40", "id": "{v}-{e}"}}'
             for v in ("A", "a2b") for e in ("1.9e11", "2.1e11")]
    cases += ['{"variant": "a1b", "resonances": "0:600", "density": 2700}', "",
              '{"variant": "A", "w": 120, "young": 0}']
    study.write_text("\n".join(cases) + "\n")
    done = subprocess.run([sys.executable, example, str(study), str(tmp_path / "results.jsonl")],
                          capture_output=True, text=True, timeout=180, env=dict(os.environ))
    assert done.returncode == 0, done.stderr
    _, out, _ = cli("--batch", str(study))
    assert (tmp_path / "results.jsonl").read_bytes() == out.encode()


def test_the_readme_shows_the_example(source):
    with open(f"{source}/python/examples/dask_study.py", encoding="utf-8") as f:
        example = f.read()
    with open(f"{source}/README.md", encoding="utf-8") as f:
        readme = f.read()
    indented = "".join("    " + line if line.strip() else line
                       for line in example.splitlines(keepends=True))
    assert indented in readme
