"""The module under test comes from the build (PYTHONPATH); KSW_CLI is the build's ksw-cli and
KSW_SOURCE the source tree, both set by the ctest test python_module."""
import os
import subprocess

import pytest

CLI = os.environ.get("KSW_CLI", "build/ksw-cli")
SOURCE = os.environ.get("KSW_SOURCE", ".")


def cli(*args, stdin=None):
    """ksw-cli's exit status, standard output and standard error."""
    done = subprocess.run([CLI, *args], input=stdin, capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


@pytest.fixture
def source():
    return SOURCE
