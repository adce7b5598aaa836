/*
 * Each seam keeps one process-wide shared pointer in a function-local static, set by its install
 * and read by the static helpers, which fall back to neutral behaviour while the pointer is empty.
 * The helpers call the installed object on every use, so installing a new one takes effect at the
 * next call.
 */
#include "ui/kit/kit_seams.h"

#include <QtGui/QDesktopServices>

#include "base/sdk/core/logger.h"

namespace {

// A function-local static is built on first call, so install may run before or after other static
// initialisers.
std::shared_ptr<const KitGameData>& gameData() {
  static std::shared_ptr<const KitGameData> instance;
  return instance;
}

std::shared_ptr<const KitLocal>& local() {
  static std::shared_ptr<const KitLocal> instance;
  return instance;
}

std::shared_ptr<LinkHandler>& links() {
  static std::shared_ptr<LinkHandler> instance;
  return instance;
}

std::shared_ptr<PageStackAccess>& pageStacks() {
  static std::shared_ptr<PageStackAccess> instance;
  return instance;
}

const Logger& linkLog() {
  return Logger::get("kit.links");
}

}  // namespace

void KitGameData::install(std::shared_ptr<const KitGameData> data) {
  gameData() = std::move(data);
}
const KitGameData* KitGameData::current() {
  return gameData().get();
}

void KitLocal::install(std::shared_ptr<const KitLocal> l) {
  local() = std::move(l);
}

QString KitLocal::localize(const QString& key, const QString& defaultText) {
  return local() ? local()->tr(key, defaultText) : defaultText;
}

QString KitLocal::expandRefs(const QString& text) {
  return local() ? local()->replaceRef(text) : text;
}

void LinkHandler::install(std::shared_ptr<LinkHandler> handler) {
  links() = std::move(handler);
}

void LinkHandler::dispatch(const QString& href) {
  const QString target = href.trimmed();
  // Trimmed first and matched without case, so " APP:x" is navigated as "APP:x".
  if (target.startsWith("app:", Qt::CaseInsensitive)) {
    if (links()) {
      links()->navigate(target);
    } else {
      linkLog().warning("link not followed, no navigation installed: " + target.toStdString());
    }
    return;
  }
  // StrictMode rejects malformed addresses. The host test also turns away forms like "http:foo",
  // which have a scheme but no host.
  const QUrl url(target, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty()) {
    if (links()) {
      links()->openUrl(url);
    } else {
      // With no handler installed, web addresses still open, through the desktop's URL handler.
      QDesktopServices::openUrl(url);
    }
    return;
  }
  // Only the scheme is logged: the rest of an unknown address may be anything.
  linkLog().warning("link ignored, scheme not allowed: " +
                    (scheme.isEmpty() ? std::string("(none)") : scheme.left(20).toStdString()));
}

void PageStackAccess::install(std::shared_ptr<PageStackAccess> access) {
  pageStacks() = std::move(access);
}

void PageStackAccess::pop(QWidget* view) {
  // A null view or no installed access does nothing.
  if (pageStacks() && view) pageStacks()->popPage(view);
}
