#!/usr/bin/env python3
"""Lays out the UI layout fixtures in headless Chromium and records the boxes.

Each fixtures/*.html file holds several fixtures: a <div class="fixture"
id="NAME"> and the tree of divs inside it. Every div is a flex container
with border-box sizing, as our UI nodes are (see the page's style sheet).
The script writes fixtures/NAME.boxes next to each page: for every fixture
its nodes in document order, each with its parent, the inline style it was
given and the box the browser computed (x, y, width, height relative to the
fixture's top-left). The engine's tests rebuild the same tree from those
styles and compare their boxes with the browser's.

    python3 tools/ui_fixtures/record.py [tests/engine/ui/fixtures]

Needs Debian's `chromium`; only for recording, never at test time.
"""
import html
import pathlib
import re
import subprocess
import sys
import tempfile

SCRIPT = r"""
<script>
window.addEventListener('load', () => {
  const out = [];
  for (const root of document.querySelectorAll('.fixture')) {
    const base = root.getBoundingClientRect();
    const nodes = [root, ...root.querySelectorAll('div')];
    out.push('fixture ' + root.id);
    nodes.forEach((el) => {
      const r = el.getBoundingClientRect();
      const parent = el === root ? -1 : nodes.indexOf(el.parentElement);
      const f = (v) => (Math.round(v * 1000) / 1000).toString();
      out.push(['node', parent, f(r.left - base.left), f(r.top - base.top), f(r.width), f(r.height),
                '|', el.getAttribute('style') || ''].join(' '));
    });
  }
  const pre = document.createElement('pre');
  pre.id = 'result';
  pre.textContent = out.join('\n');
  document.body.appendChild(pre);
});
</script>
"""

STYLE = """
<style>
  body { margin: 0; }
  div { display: flex; box-sizing: border-box; position: relative; border: 0 solid; margin: 0; padding: 0; }
  .fixture { position: absolute; left: 0; top: 0; }
</style>
"""


def record(page: pathlib.Path) -> str:
    source = page.read_text()
    with tempfile.TemporaryDirectory() as tmp:
        doc = pathlib.Path(tmp) / "page.html"
        doc.write_text("<!doctype html><html><head>" + STYLE + SCRIPT + "</head><body>" + source + "</body></html>")
        dom = subprocess.run(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--dump-dom",
             "--virtual-time-budget=2000", doc.as_uri()],
            check=True, capture_output=True, text=True).stdout
    found = re.search(r'<pre id="result">(.*?)</pre>', dom, re.S)
    if not found:
        raise SystemExit(f"{page}: the page gave no result")
    return html.unescape(found.group(1)).strip() + "\n"


def main() -> None:
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "tests/engine/ui/fixtures")
    for page in sorted(folder.glob("*.html")):
        text = "# Boxes laid out by headless Chromium from " + page.name + " (tools/ui_fixtures/record.py).\n"
        text += record(page)
        page.with_suffix(".boxes").write_text(text)
        print(page.with_suffix(".boxes"))


if __name__ == "__main__":
    main()
