"""One line about what this module offers.

A few sentences on what the module is for, what it needs and how it is
meant to be used, with a short example:

    >>> from module_name import greet
    >>> greet("world")
    'Hello, world!'

Author:  %Name <%EMail>
Web:     %WebSite
Created: %Date %Time
"""

from __future__ import annotations

__all__ = ["greet"]


def greet(name: str) -> str:
    """Return a greeting for name."""
    return f"Hello, {name}!"
