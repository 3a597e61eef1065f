#pragma once
#include <QString>
#include <QTextBrowser>

namespace wb::ui {

// A read-only view of Markdown text as formatted text: headings, emphasis, code, lists
// and tables. Every heading is an anchor named by its slug (markdownSlug), so a link
// "#slug" scrolls to that section; a link to anything else opens outside the program.
QTextBrowser* makeMarkdownView(QWidget* parent);

// Replaces the view's text with `markdown` and names the headings' anchors.
void showMarkdown(QTextBrowser* view, const QString& markdown);

}  // namespace wb::ui
