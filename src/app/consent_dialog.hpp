#pragma once

#include <string_view>

namespace pq::app {

class denglu;

/// The game screen's own consent dialog, remembered under "yinsi1" apart from the home
/// screen's: shown until accepted once. Opening a document does not count as accepting.
class ConsentDialog {
public:
    static constexpr std::string_view key = "yinsi1";

    explicit ConsentDialog(denglu& controller);

    /// Wake-up: hides the dialog when it was accepted before.
    void restore();

    void accept();

private:
    denglu& controller_;
};

}  // namespace pq::app
