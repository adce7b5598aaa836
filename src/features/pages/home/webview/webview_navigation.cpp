#include "features/pages/home/webview/webview_navigation.h"

namespace webview_navigation {
namespace {

bool isWeb(const QString& scheme) {
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString siteHost(const QUrl& url) {
  QString host = url.host().toLower();
  if (host.startsWith(QLatin1String("www."))) host.remove(0, 4);
  return host;
}

// The port a web address reaches: its own, or its scheme's.
int siteNavigationPort(const QUrl& url, const QString& scheme) {
  return url.port(scheme == QLatin1String("https") ? 443 : 80);
}

}  // namespace

bool sameSite(const QUrl& url, const QUrl& site) {
  const QString scheme = url.scheme().toLower();
  const QString siteScheme = site.scheme().toLower();
  if (!isWeb(scheme) || !isWeb(siteScheme)) return false;
  // Another scheme or port is another server, even on the same host: a page must not take the
  // view from https to http, nor to another program listening on the host.
  if (scheme != siteScheme || siteNavigationPort(url, scheme) != siteNavigationPort(site, siteScheme)) return false;
  const QString host = siteHost(url);
  const QString home = siteHost(site);
  if (host.isEmpty() || home.isEmpty()) return false;
  return host == home || host.endsWith(QLatin1Char('.') + home);
}

WebViewLinkAction decide(const WebViewNavigation& navigation, const QUrl& site) {
  const QString scheme = navigation.url.scheme().toLower();
  if (!navigation.mainFrame) {
    const bool framed = isWeb(scheme) || scheme == QLatin1String("about") || scheme == QLatin1String("data");
    return framed ? WebViewLinkAction::follow : WebViewLinkAction::refuse;
  }
  const bool byUser = navigation.userInitiated && navigation.kind == WebViewNavigationKind::linkClicked;
  if (isWeb(scheme)) {
    if (sameSite(navigation.url, site)) return WebViewLinkAction::follow;
    return byUser ? WebViewLinkAction::openInBrowser : WebViewLinkAction::refuse;
  }
  if (scheme == QLatin1String("app") && byUser) return WebViewLinkAction::askToOpenInProgram;
  return WebViewLinkAction::refuse;
}

}  // namespace webview_navigation
