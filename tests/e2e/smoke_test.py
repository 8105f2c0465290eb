"""The window "TAVRIN Zazi" appears."""
from harness import run, Failure


def test(app):
    title = app.window_title()
    if title != "TAVRIN Zazi":
        raise Failure(f"window title is {title!r}")


if __name__ == "__main__":
    run(test)
