/*
 * Hangs a header, a footer and a list of paragraph styles on a QTextDocument as child objects, so
 * Qt deletes them with their parent. The header and footer are found by object name, the styles by
 * the type of their holder. Cloning a document does not bring these children along, which is why
 * ReportSnapshot copies them one by one beside the text. Restore puts the text back first, then
 * removes the parts the document has by then and hands over its own.
 */
#include "report/report_parts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

#include <utility>

namespace report {
namespace {

QString PartName(PagePart part) {
    return part == PagePart::Header ? QStringLiteral("report-header") : QStringLiteral("report-footer");
}

// The styles ride with the document as a child object.
class StyleHolder : public QObject {
public:
    explicit StyleHolder(QTextDocument* document) : QObject(document) {}
    std::vector<ParagraphStyle> styles;
};

// StyleHolder has no Q_OBJECT macro, so findChild cannot look for it by type and the children are
// tried with dynamic_cast. Null means that no styles were ever set.
StyleHolder* HolderOf(const QTextDocument& document) {
    for (QObject* child : document.children())
        if (auto* holder = dynamic_cast<StyleHolder*>(child))
            return holder;
    return nullptr;
}

} // namespace

QTextDocument* PagePartOf(const QTextDocument& document, PagePart part) {
    return document.findChild<QTextDocument*>(PartName(part), Qt::FindDirectChildrenOnly);
}

QTextDocument* MakePagePart(QTextDocument& document, PagePart part) {
    // Removes the old part first, so that a name never stands for two children. Pointers to the
    // old part are dangling from here on; deleting null does nothing.
    delete PagePartOf(document, part);
    auto* made = new QTextDocument(&document);
    made->setObjectName(PartName(part));
    made->setDefaultFont(document.defaultFont());
    made->setUndoRedoEnabled(false);
    return made;
}

std::unique_ptr<QTextDocument> PagePartForPage(const QTextDocument& part, int page) {
    std::unique_ptr<QTextDocument> shown(part.clone());
    const QString number = QString::number(page);
    // Each field is one run; replacing it changes nothing before it.
    for (QTextBlock block = shown->begin(); block.isValid(); block = block.next()) {
        // The fields are gathered before any is replaced, because inserting text changes the
        // fragments the iterator walks over.
        std::vector<std::pair<int, int>> fields;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().boolProperty(kPageNumberProperty))
                fields.emplace_back(it.fragment().position(), it.fragment().length());
        // Goes from the last field to the first, so the stored positions stay right. With fields
        // at 5 and 10 on page 12, replacing the one at 5 first would move the other to 11.
        for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
            QTextCursor cursor(shown.get());
            cursor.setPosition(field->first);
            cursor.setPosition(field->first + field->second, QTextCursor::KeepAnchor);
            // The cursor stands at the end of the field, and charFormat() describes the character
            // before it, so the number takes the field's own look.
            QTextCharFormat format = cursor.charFormat();
            format.clearProperty(kPageNumberProperty);
            cursor.insertText(number, format);
        }
    }
    return shown;
}

std::vector<ParagraphStyle> StylesOf(const QTextDocument& document) {
    const StyleHolder* holder = HolderOf(document);
    return holder ? holder->styles : std::vector<ParagraphStyle>();
}

void SetStyles(QTextDocument& document, std::vector<ParagraphStyle> styles) {
    StyleHolder* holder = HolderOf(document);
    if (!holder)
        holder = new StyleHolder(&document);
    holder->styles = std::move(styles);
}

void ClearReportParts(QTextDocument& document) {
    delete PagePartOf(document, PagePart::Header);
    delete PagePartOf(document, PagePart::Footer);
    delete HolderOf(document);
}

ReportSnapshot::ReportSnapshot(const QTextDocument& document)
    : text_(document.clone()), styles_(StylesOf(document)) {
    if (const QTextDocument* header = PagePartOf(document, PagePart::Header))
        header_.reset(header->clone());
    if (const QTextDocument* footer = PagePartOf(document, PagePart::Footer))
        footer_.reset(footer->clone());
}

ReportSnapshot::~ReportSnapshot() = default;

void ReportSnapshot::Restore(QTextDocument& document) {
    // A finished Restore leaves text_ null, so a second call changes nothing.
    if (!text_)
        return;
    document.clear();
    QTextCursor(&document).insertFragment(QTextDocumentFragment(text_.get()));
    // The pictures the text shows, which the clearing took.
    for (QTextBlock block = text_->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat()) {
                const QUrl name(format.toImageFormat().name());
                document.addResource(QTextDocument::ImageResource, name,
                                     text_->resource(QTextDocument::ImageResource, name));
            }
    // Must come before the kept parts are attached: it would delete them too, and without it the
    // document could hold two parts of one name.
    ClearReportParts(document);
    for (auto [part, kept] : {std::pair{PagePart::Header, &header_}, std::pair{PagePart::Footer, &footer_}})
        if (*kept) {
            (*kept)->setObjectName(PartName(part));
            // The unique_ptr lets go as the document becomes the owner; otherwise both would
            // delete the part.
            kept->release()->setParent(&document);
        }
    if (!styles_.empty())
        SetStyles(document, std::move(styles_));
    text_.reset();
}

} // namespace report
