#include "display/html_page.h"

#include <gtest/gtest.h>

#include <string>

#include "display/dialect_writer.h"

namespace kalendo {
namespace {

// The <pre> of a page: what lies between its tags.
std::string preOf(const std::string& page) {
  const std::size_t start = page.find("<pre>");
  const std::size_t end = page.find("</pre>");
  if (start == std::string::npos || end == std::string::npos) return "?";
  return page.substr(start + 5, end - start - 5);
}

// A screen with a clear, text in the normal colour and in a colour set by a
// piece, the markup characters, code page 437 glyphs of the control range
// and of the box, a blinking colour and a pause; its <pre> worked out by
// hand from the classes f (foreground), b (background) and k (blink).
TEST(HtmlPageTest, ScreenBecomesSpansOfColouredText) {
  const Screen screen = {{
      {clearPiece()},
      {textPiece("a<b>&c"), colourPiece(0x1E), textPiece("\x0F\x1E\x03")},
      {},
      {colourPiece(0x9C), textPiece("\xC9\xCD")},
      {pausePiece()},
  }};
  EXPECT_EQ(preOf(writeHtmlPage(screen, {})),
            "\n"  // for the parser to drop
            "\n"
            "<span class=\"f7 b0\">a&lt;b&gt;&amp;c</span>"
            "<span class=\"f14 b1\">\u263C\u25B2\u2665</span>\n"
            "\n"
            "<span class=\"f12 b1 k\">\u2554\u2550</span>\n"
            "\n");
}

// The page's frame: language and title as given (escaped), one inline style
// allowed by its digest and nothing else, so that the page needs no script,
// no other file and no network.
TEST(HtmlPageTest, StandalonePageUnderItsOwnPolicy) {
  const std::string page =
      writeHtmlPage({{{textPiece("x")}}}, {"de", "Tom & \"Jerry\" <3"});
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"de\">\n"))
      << page;
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("<title>Tom &amp; &quot;Jerry&quot; &lt;3</title>"),
            std::string::npos);
  EXPECT_NE(page.find("content=\"default-src 'none'; style-src 'sha256-" +
                      std::string(kPageStyleDigest) + "'\""),
            std::string::npos);
  EXPECT_NE(page.find("<style>" + std::string(kPageStyle) + "</style>"),
            std::string::npos);
  for (const char* absent : {"<script", "src=", "href=", "http:", "https:",
                             "url(", "@import", "style=\""}) {
    EXPECT_EQ(page.find(absent), std::string::npos) << absent;
  }
  // Blinking stops for a reader who asks for less motion.
  EXPECT_NE(kPageStyle.find("@media (prefers-reduced-motion:reduce){.k{"
                            "animation:none}}"),
            std::string::npos);
}

// writeScreen's html dialect is this page, with the details it is given.
TEST(HtmlPageTest, WriteScreenWritesThePage) {
  const Screen screen = {{{textPiece("hi")}}};
  std::string file;
  std::string error;
  ASSERT_TRUE(
      writeScreen(screen, Dialect::kHtml, &file, &error, {"sv", "Midsommar"}));
  EXPECT_EQ(file, writeHtmlPage(screen, {"sv", "Midsommar"}));
}

}  // namespace
}  // namespace kalendo
