// Sample views of the dialogs, the bottom popup and the toast for the snapshot tool
// ("dialog.confirm", "dialog.notify", "dialog.selection", "dialog.group", "dialog.multiline",
// "dialog.main_style", "popup.choose", "toast").
#pragma once

void addDialogSamples();
