// The first-run language chooser. The program starts in its default interface language, so after
// each news reply the home page offers the choice of language, until it has been offered once:
// choosing makes the language both the interface and the data language and restarts the view
// tree, and news fetched in another language are fetched anew in the chosen one; closing keeps
// the languages. Later changes go through the settings page.
#pragma once

class QObject;

namespace lang_select {

// After the next frame, unless the choice has been offered before ("app_language_selected"):
// the single-choice dialog "Language" with the current interface language marked. Nothing when
// `context` is gone by then.
void showLangSelect(QObject* context);
// What a closed dialog does with its answer: the row chosen, or −1 when closed without a choice.
void applyChoice(int index);

}  // namespace lang_select
