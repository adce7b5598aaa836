// Where the event-quest view may go. The page is the publisher's (or the stand-in's): the view
// stays on that site, and nothing the page does reaches another program without the user.
//
//   the site's own addresses           followed in the view: the site's scheme and port, and its
//                                      host ("www." aside) or a host under it
//   other http or https addresses      a link the user follows opens in the browser; a page's
//                                      own navigation (script, redirect, form) is refused
//   frames inside the page             http, https, about: and data: frames load; others do not
//   app: links                         the program's own addresses: the user is asked first, then
//                                      the program goes there; never without a click
//   any other scheme (mail, ssh, file, …)  refused: no program of the desktop gets it
#pragma once

#include <QtCore/QUrl>

#include "features/pages/home/webview/webview_controller.h"

enum class WebViewLinkAction { follow, openInBrowser, askToOpenInProgram, refuse };

namespace webview_navigation {

// What to do with `navigation` in a view whose configured address is `site`.
WebViewLinkAction decide(const WebViewNavigation& navigation, const QUrl& site);
// Whether `url` is on the site of `site` (see above).
bool sameSite(const QUrl& url, const QUrl& site);

}  // namespace webview_navigation
