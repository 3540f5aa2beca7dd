"""ksw against ksw-cli: the same computations, options and messages."""
import math
import threading

import numpy as np
import pytest

import ksw
from conftest import SOURCE, cli

PORTAL = f"{SOURCE}/structures/portal-frame.json"


def csv_columns(text):
    header, *rows = text.strip().split("\n")
    cells = [row.split(",") for row in rows]
    return {name: [c[i] for c in cells] for i, name in enumerate(header.split(","))}


def same_numbers(array, texts):
    """Every value the very double the text reads back to (empty text: NaN)."""
    assert len(array) == len(texts)
    for value, text in zip(array.tolist(), texts):
        assert (math.isnan(value) if text == "" else value == float(text)), (value, text)


RUNS = [
    ({"variant": "a2b", "load": "Mb", "w": 120}, ["--variant", "a2b", "--load", "Mb", "--w", "120"]),
    ({"variant": "A+B", "hinge": "110000", "w": 75.5, "refine": 2},
     ["--variant", "A+B", "--hinge", "110000", "--w", "75.5", "--refine", "2"]),
    ({"variant": "a1b", "link1": [0.5, 0, 0, 2, 1e-3, 1], "load": "Qk", "w": 300,
      "density": 2700}, ["--variant", "a1b", "--link1", "0.5,0,0,2,0.001,1", "--load", "Qk",
                         "--w", "300", "--density", "2700"]),
    ({"structure": PORTAL, "w": 50, "young": 7e10},
     ["--structure", PORTAL, "--w", "50", "--young", "7e10"]),
]


@pytest.mark.parametrize("keywords,args", RUNS)
def test_run_is_the_command_lines_table(keywords, args):
    keywords = dict(keywords)
    table = ksw.run(keywords.pop("variant", None), **keywords)
    status, out, _ = cli(*args, "--format", "csv")
    assert status == 0
    expected = csv_columns(out)
    assert tuple(table) == ksw.COLUMNS == tuple(expected)
    assert table["rod"].dtype.kind == "i" and table["n"].dtype.kind == "i"
    for name in ksw.COLUMNS:
        same_numbers(table[name], expected[name])


def test_sweep_part_and_log_are_the_command_lines_csv():
    sweep = ksw.sweep("AB", sweep="1:1000:60", log=True, part="2/3", load="Mk")
    status, out, _ = cli("--variant", "AB", "--sweep", "1:1000:60", "--log", "--part", "2/3",
                         "--load", "Mk")
    assert status == 0
    expected = csv_columns("w," + ",".join(ksw.QUANTITIES) + "\n" + out)
    assert list(sweep) == ["w", *ksw.QUANTITIES, "error"]
    for name in ("w", *ksw.QUANTITIES):
        same_numbers(sweep[name], expected[name])
    assert sweep["error"] == [""] * 20


@pytest.mark.parametrize("every", [False, True])
def test_natural_frequencies_are_the_command_lines(every):
    found = ksw.natural_frequencies("a1b", resonances="0:2000", all=every, threads=2)
    status, out, _ = cli("--variant", "a1b", "--resonances", "0:2000", *(["--all"] * every))
    assert status == 0
    lines = out.strip().split("\n")[1:]
    # The command line writes them with the listing's digits: the same to those digits.
    assert [f"{w:.10g}"[:8] for w in found["w"]] == [line.split(",")[0][:8] for line in lines]
    if every:
        assert [f"{m},{e}" for m, e in zip(found["modes"], found["excitation"])] == \
            [line.split(",", 1)[1] for line in lines]
    else:
        assert found["excitation"] == ["excited"] * len(lines)
    assert found["complete"] and found["uncounted"] == [] and found["note"] == ""
    assert found["counted_from"] == 0


# A structure file as ksw-cli takes it: the shipped a2b.json is the built-in a2b, and the
# options that describe the seven are refused beside it with the command line's message.
def test_a_structure_file_is_the_command_lines():
    seven = f"{SOURCE}/structures/a2b.json"
    found = ksw.natural_frequencies(structure=seven, resonances="0:3000", all=True)
    built_in = ksw.natural_frequencies("a2b", resonances="0:3000", all=True)
    assert found["w"].tolist() == built_in["w"].tolist() and len(found["w"]) > 3
    assert found["excitation"] == built_in["excitation"]
    # A pinned support: counted from 1e-3 rad/s, as the command line says on standard error.
    pinned = ksw.natural_frequencies(structure=f"{SOURCE}/structures/double-beam.json",
                                     resonances="0:1000")
    status, out, err = cli("--structure", f"{SOURCE}/structures/double-beam.json",
                           "--resonances", "0:1000")
    assert pinned["counted_from"] == 1e-3 and "counted from w = 0.001 rad/s" in err
    assert [f"{w:.10g}"[:8] for w in pinned["w"]] == [l[:8] for l in out.split()[1:]]
    sweep = ksw.sweep(structure=PORTAL, sweep="0:1000:2000")
    status, out, _ = cli("--structure", PORTAL, "--sweep", "0:1000:2000")
    assert status == 0
    expected = csv_columns(out)
    for name in ("w", *ksw.QUANTITIES):
        same_numbers(sweep[name], expected[name])
    status, _, err = cli("--variant", "a2b", "--structure", seven)
    assert status == 2
    with pytest.raises(ValueError) as raised:
        ksw.run("a2b", structure=seven)
    assert str(raised.value) == err.removeprefix("ksw-cli: ").removesuffix(" (see ksw-cli --help)\n")


def test_mode_shape_is_the_command_lines():
    mode = ksw.mode_shape("A", mode="309.78311:2")
    status, out, err = cli("--variant", "A", "--mode", "309.78311:2", "--format", "csv")
    assert status == 0
    assert (mode["index"], mode["of"], mode["scale"], mode["driven"], mode["shown"]) == \
        (2, 2, "deflection", False, False)
    assert "mode 2 of 2" in err and "does not drive" in err
    expected = csv_columns(out)
    for name in ksw.COLUMNS:
        same_numbers(mode["table"][name], expected[name])


# Keywords and the same options on the command line: the same refusal, word for word.
BAD = [
    ({"w": -5}, ["--w", "-5"]),
    ({"w": float("nan")}, ["--w", "nan"]),
    ({"load": "Q"}, ["--load", "Q"]),
    ({"hinge": "12"}, ["--hinge", "12"]),
    ({"link2": [1, 2, 3]}, ["--link2", "1,2,3"]),
    ({"refine": 17}, ["--refine", "17"]),
    ({"young": 0}, ["--young", "0"]),
    ({"area": "x"}, ["--area", "x"]),
]


@pytest.mark.parametrize("keywords,args", BAD)
def test_bad_values_raise_the_command_lines_message(keywords, args):
    status, _, err = cli(*args)
    assert status == 2
    message = err.removeprefix("ksw-cli: ").removesuffix(" (see ksw-cli --help)\n")
    with pytest.raises(ValueError) as raised:
        ksw.run("A", **keywords)
    assert str(raised.value) == message


@pytest.mark.parametrize("call,keywords,text", [
    (ksw.run, {"sweep": "0:10:5"}, "ksw.run() needs no sweep"),
    (ksw.sweep, {"w": 5}, "ksw.sweep() needs sweep="),
    (ksw.natural_frequencies, {"sweep": "0:10:5"}, "ksw.natural_frequencies() needs resonances="),
    (ksw.mode_shape, {}, "ksw.mode_shape() needs mode="),
    (ksw.run, {"variant_": "A"}, "variant_"),
    (ksw.run, {"w": None}, '"w" needs a string or a number, not None'),
    (ksw.run, {"table": True}, '"table" belongs to a batch'),
    (ksw.sweep, {"sweep": "0:10:5", "threads": -1}, "threads must be 0"),
])
def test_what_a_function_does_not_take_is_refused(call, keywords, text):
    with pytest.raises(ValueError, match=text.replace("(", r"\(").replace(")", r"\)")):
        call("A", **keywords)


def test_numpy_numbers_are_numbers():
    table = ksw.run("A", w=np.float64(120), refine=np.int64(2))
    assert np.array_equal(table["Wn"], ksw.run("A", w=120, refine=2)["Wn"])


def test_a_failed_run_raises_the_command_lines_message():
    status, _, err = cli("--variant", "A", "--mode", "300")
    assert status == 1
    with pytest.raises(RuntimeError) as raised:
        ksw.mode_shape("A", mode=300)
    assert "ksw-cli: " + str(raised.value) + "\n" == err


def test_batch_lines_are_the_batchs_bytes(source):
    path = f"{source}/tests/cli/batch-cases.jsonl"
    _, out, _ = cli("--batch", path)
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")[:-1]
    results = [ksw.batch_line(line, number) for number, line in enumerate(lines, 1)]
    assert "".join(r + "\n" for r in results if r) == out
    # A dict is the same case as its JSON line.
    assert ksw.batch_line({"variant": "AB", "w": 75, "density": 2700, "table": True,
                           "id": "steel-75"}, 4) == results[3]


def test_computations_release_the_gil():
    # While a sweep runs on another thread, this one keeps running Python. Were the GIL held for
    # the whole sweep, this thread could not take a single step until the sweep had ended.
    started = threading.Event()

    def sweep():
        started.set()
        ksw.sweep("a3b", sweep="0:1000:2000", threads=1)

    worker = threading.Thread(target=sweep)
    worker.start()
    started.wait()
    steps = 0
    while worker.is_alive():
        steps += 1
    worker.join()
    assert steps > 1000
