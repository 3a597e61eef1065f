/*
 * Creates a read-only text browser and fills it with Markdown whose headings links can reach.
 * showMarkdown names each heading's anchor by markdownSlug, and the click handler set in
 * makeMarkdownView scrolls to that name.
 */
#include "ui/qt/markdown_view.h"

#include <QDesktopServices>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "ui/model/guide_window.h"

namespace wb::ui {

QTextBrowser* makeMarkdownView(QWidget* parent) {
  auto* view = new QTextBrowser(parent);
  view->setReadOnly(true);
  // The browser must not follow links itself, or it would try to load the target in place of the
  // text; anchorClicked is still emitted.
  view->setOpenLinks(false);
  QObject::connect(view, &QTextBrowser::anchorClicked, view, [view](const QUrl& url) {
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment())
      view->scrollToAnchor(url.fragment());
    else
      QDesktopServices::openUrl(url);
  });
  return view;
}

void showMarkdown(QTextBrowser* view, const QString& markdown) {
  QTextDocument* doc = view->document();
  doc->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  // Headings get the anchor names their links use.
  QTextCursor cursor(doc);
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() == 0) continue;
    cursor.setPosition(b.position());
    // A block's length counts its separator: "Intro" has length 6, and the selection covers its 5
    // letters.
    cursor.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorNames({QString::fromStdString(markdownSlug(b.text().toStdString()))});
    cursor.mergeCharFormat(anchor);
  }
  // The text opens at its beginning.
  view->setTextCursor(QTextCursor(doc));
  view->verticalScrollBar()->setValue(0);
}

}  // namespace wb::ui
