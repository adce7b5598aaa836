// What the settings page's rows do. A language change takes effect through a restart of the view
// tree, which loads the data set and the localisation tables again in the new languages.
#pragma once

#include <QtCore/QFuture>

#include <string>

namespace settings_ops {

// Stores the interface language (and, with `dataToo`, the data language: stored after it, in that
// order), then goes on as changeDataLanguage does: one restart onto the data set downloaded for
// the new languages. A choice of the language already set restarts too.
QFuture<void> changeAppLanguage(const std::string& code, bool dataToo);
// Stores the data language, fetches the data-file list for it and downloads what the download set
// lacks, while the data set in use stays; then leaves the sub-page layer without announcing it and
// restarts (news absent: the home tab fetches them in the new language), and the restart takes the
// downloaded set into use, at the version the user had. Only when the list or the download fails
// are the stored and downloaded sets purged first, so the restart starts on the installed set in
// the new language (fetched again later). Completes after the restart.
QFuture<void> changeDataLanguage(const std::string& code);
// Stores the second data language, fetches the data-file list (which now names its files too)
// and downloads; only a download that succeeded restarts (news absent). Refresh-all fires in every
// case. Completes after that.
QFuture<void> changeSecondDataLanguage(const std::string& code);
// Negates the stored "always on top", refreshes, and applies it to the window.
void toggleAlwaysOnTop();
// The back-button side: a stored 0 (start) becomes 2 (end), anything else 0; then refreshes.
void toggleBackPosition();

}  // namespace settings_ops
