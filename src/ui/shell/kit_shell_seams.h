// The kit's links and page stacks through the shell: "app:" links go to Nav::navigate, web links
// to AppOp::openUrl, and a page is left in the nearest PageNavigator.
#pragma once

void installKitShellSeams();
