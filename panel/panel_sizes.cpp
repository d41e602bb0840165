// SPDX-License-Identifier: GPL-3.0-or-later
// Writes, as JSON, the sizes the page chooses its layout from (web/index.html): the
// window's own and its picture's, in its pixels, and for each pointer the panel in each of
// its column counts, in CSS pixels. The site is built with them, so that the page and the
// window lay the panel out by the same numbers. Usage: panel_sizes OUT.json
#include <cstdio>

#include "panel_layout.h"

namespace {

void WritePointer(std::FILE* out, const char* name, TPointer pointer, bool last)
{
  const TPanelMetrics& m = PanelMetrics(pointer);
  std::fprintf(out, "  \"%s\": {\"target\": %d, \"text\": %d, \"largestScale\": %g, \"panels\": [", name,
               m.Target, m.Text, m.LargestScale);
  for (std::size_t i = 0; i < PanelColumns.size(); ++i) {
    const TPanelSize size = PanelSize(pointer, PanelColumns[i]);
    std::fprintf(out, "%s{\"columns\": %d, \"width\": %d, \"height\": %d}", i > 0 ? ", " : "",
                PanelColumns[i], size.Width, size.Height);
  }
  std::fprintf(out, "]}%s\n", last ? "" : ",");
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fputs("usage: panel_sizes OUT.json\n", stderr);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "{\n  \"window\": {\"width\": %d, \"height\": %d},\n", OwnWindowSize.Width,
              OwnWindowSize.Height);
  std::fprintf(out, "  \"picture\": {\"width\": %d, \"height\": %d},\n", PictureSize.Width,
              PictureSize.Height);
  WritePointer(out, "fine", TPointer::Fine, false);
  WritePointer(out, "coarse", TPointer::Coarse, true);
  std::fputs("}\n", out);
  return std::fclose(out) == 0 ? 0 : 1;
}
