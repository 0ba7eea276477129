/*
 * Builds the script and SVG for display tests, then hands both to RunSession.
 */
#include "display_session.h"

namespace gw::test {

SessionRun RunOnDrawing(const std::string& drawing, const std::string& prefs,
                        const std::string& body) {
    // Both prefs and body must end in a newline, or their last line fuses with "start" or "quit".
    const std::string script =
        prefs + "start\nopen drawing.svg\n" + kPageView + kGaugewrenTool + body + "quit\n";
    SessionOptions options;
    options.files = {{"drawing.svg", drawing}};
    return RunSession(script, options);
}

std::string ShapesDrawing() {
    // The arch peaks at v = 0.25 * 300 + 0.75 * 200 = 225.
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="400pt" height="400pt" viewBox="0 0 400 400">
  <path id="level" d="M 50 100 L 250 100" fill="none" stroke="#000"/>
  <path id="arch" d="M 50 300 C 100 200 200 200 250 300" fill="none" stroke="#000"/>
  <path id="wave" d="M 280 250 C 300 200 340 200 340 250 C 340 300 380 300 390 250" fill="none" stroke="#000"/>
</svg>
)";
}

} // namespace gw::test
