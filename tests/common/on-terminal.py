#!/usr/bin/env python3
"""Runs a command on a pseudo-terminal of its own, as a user starts a program
from a shell: the command leads the terminal's session, its process group is
the terminal's foreground one, and the terminal is its controlling terminal.
Passes the command's output on and exits with its status.

  on-terminal.py COMMAND [ARGUMENT...]
"""

import os
import pty
import sys

if __name__ == "__main__":
    sys.exit(os.waitstatus_to_exitcode(pty.spawn(sys.argv[1:])))
