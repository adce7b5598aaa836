// What the developer page's rows do. The page shows them only behind the developer gate; the one
// with power beyond this program (the administrative import) is authorised by the service.
#pragma once

namespace developer_ops {

// The in-memory resource switch: survives restarts of the view tree, not a new process.
bool localResources();

// Prints the localisation manager's record of missing keys, then forgets the stored random
// talisman skills.
void dumpMissingKeys();
// Flips the resource switch and restarts with the loading indicators.
void toggleLocalResources();
// The stored patch channel ("qyrn_patch_channel"), flipped; then the restart.
bool patchChannel();
void togglePatchChannel();
// The stored test-server switch ("qyrd_test_mode"), flipped; the stored and downloaded data sets
// are purged (they came from the other server), then the restart.
bool testServer();
void toggleTestServer();
// Joins the last three days' logs and uploads them; "日志发送完毕！" only after the upload
// succeeded, "日志发送失败" with the reason otherwise.
void sendLogs();
// Flips the debug mode, stores it and refreshes every view.
void toggleDebugMode();
// Removes every stored preference, and the sign-in token and the remembered password from the
// credential store, so the next start is signed out with default settings.
void clearStoredSettings();
// Purges the stored and downloaded data sets.
void clearDownloads();
// The service's administrative import of ids 1 to 1000; "成功" / "11" when it answered without
// an error, nothing here otherwise.
void adminImport();

}  // namespace developer_ops
