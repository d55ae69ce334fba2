// The html dialect: a display screen as one standalone web page, for the
// board's web site.
#ifndef KALENDO_DISPLAY_HTML_PAGE_H_
#define KALENDO_DISPLAY_HTML_PAGE_H_

#include <string>
#include <string_view>

#include "console/code_page.h"
#include "display/screen.h"

namespace kalendo {

// What a page carries beside the screen: the `lang` of its text (a BCP 47
// tag such as "de") and its `<title>`, in UTF-8.
struct PageDetails {
  std::string language = "en";
  std::string title = "KALENDO";
};

// The style sheet that every page holds, and the base64 SHA-256 digest of
// it that the page's Content-Security-Policy allows, so that the page
// needs neither a script nor an inline style of any other kind.
extern const std::string_view kPageStyle;
extern const std::string_view kPageStyleDigest;

// `screen` as an HTML5 page in UTF-8: the lines in a <pre>, each run of
// one colour in a span whose classes give the PC palette's foreground and
// background, a bright background as the PC's blink (which stops for a
// reader who asks for reduced motion), the glyphs of the screen's code page
// as their Unicode characters, the clear and the pause left out. Lines end
// in LF.
std::string writeHtmlPage(const Screen& screen, const PageDetails& details,
                          CodePage codePage = CodePage::k437);

}  // namespace kalendo

#endif  // KALENDO_DISPLAY_HTML_PAGE_H_
