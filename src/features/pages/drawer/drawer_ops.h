// What the menu's rows do: the update check, the client download, the restart into a downloaded
// data set and the feedback mail. Each starts its work and returns; results arrive as toasts,
// notices and the update state (Notify) that the version rows show.
#pragma once

namespace drawer_ops {

// Checks for updates (Notify::checkUpdate); when there are any, downloads the data files. A
// finished complete download marks the restart as needed.
void checkUpdate();
// Asks the service for the newest client's address and opens it in the browser; nothing opens
// when none came (the request layer has reported why).
void downloadClient();
// The feedback mail: the subject, the body, and the joined logs of the last three days attached,
// to the system's mail composer. When it cannot be used, a notice names the mailbox instead.
void sendFeedback();

}  // namespace drawer_ops
