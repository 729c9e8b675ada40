// The "RICHEDIT" class: a rich-text edit over QTextEdit, and the module "RICHED32" that
// stands for the library the system's rich edit control lives in.
#include "platform/win/rich_edit.h"

#include "platform/win/controls/controls.h"
#include "platform/win/modules.h"
#include "platform/win/text_encoding.h"

#include <QClipboard>
#include <QDataStream>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QMimeData>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>

#include <QUrl>
#include <cmath>

namespace win {
namespace {

// Copied rich text that holds pictures carries them beside its text by name, so that a
// paste into another document brings the pictures and not that document's own of the
// same names.
constexpr char kPicturesFormat[] = "application/x-corvida-rich-edit-pictures";

// The image files among the dropped or pasted locations.
QStringList ImageFiles(const QMimeData& source) {
    QStringList files;
    for (const QUrl& url : source.urls())
        if (url.isLocalFile() && !QImageReader::imageFormat(url.toLocalFile()).isEmpty())
            files.push_back(url.toLocalFile());
    return files;
}

// A picture offered as PNG bytes (as this program's own copies offer theirs).
constexpr char kPngFormat[] = "image/png";

// Data that is taken as a picture: image data that comes without plain text (a copied
// table or text that also offers a rendering of itself pastes as its text), or image files.
bool HoldsPicture(const QMimeData& source) {
    return ((source.hasImage() || source.hasFormat(kPngFormat)) && !source.hasText()) ||
           !ImageFiles(source).isEmpty();
}

// The pictures the data holds; the files that cannot be read are left out.
QList<QImage> PicturesOf(const QMimeData& source) {
    if ((source.hasImage() || source.hasFormat(kPngFormat)) && !source.hasText()) {
        QImage image = qvariant_cast<QImage>(source.imageData());
        if (image.isNull())
            image = QImage::fromData(source.data(kPngFormat), "PNG");
        return image.isNull() ? QList<QImage>() : QList<QImage>{image};
    }
    QList<QImage> images;
    for (const QString& file : ImageFiles(source)) {
        const QImage image(file);
        if (!image.isNull())
            images.push_back(image);
    }
    return images;
}

// The image's size on paper in the document's units, pixels at 96 dots an inch; an image
// without a resolution of its own is taken to be at 96.
QSizeF PaperSize(const QImage& image) {
    constexpr double kDocumentDotsPerMetre = 96 / 0.0254;
    const double across = image.dotsPerMeterX() > 0 ? kDocumentDotsPerMetre / image.dotsPerMeterX() : 1.0;
    const double down = image.dotsPerMeterY() > 0 ? kDocumentDotsPerMetre / image.dotsPerMeterY() : 1.0;
    return {std::round(image.width() * across), std::round(image.height() * down)};
}

// The image a picture name of the document stands for; null when there is none.
QImage PictureNamed(const QTextDocument& document, const QString& name) {
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.canConvert<QImage>())
        return resource.value<QImage>();
    if (resource.canConvert<QPixmap>())
        return resource.value<QPixmap>().toImage();
    return {};
}

// The pictures in the selection, by name.
QMap<QString, QImage> SelectedPictures(const QTextCursor& cursor) {
    QMap<QString, QImage> pictures;
    const QTextDocument& document = *cursor.document();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() < start || fragment.position() >= end ||
                !fragment.charFormat().isImageFormat())
                continue;
            const QString name = fragment.charFormat().toImageFormat().name();
            const QImage image = PictureNamed(document, name);
            if (!image.isNull())
                pictures.insert(name, image);
        }
    return pictures;
}

// The name the image has in the document: that of a picture the document holds with the
// same pixels, or the first name it does not use yet, under which the image is added.
QString PictureNameFor(QTextDocument& document, const QImage& image) {
    for (int n = 1;; ++n) {
        const QString name = RichEditPictureName(n);
        const QImage held = PictureNamed(document, name);
        if (held.isNull()) {
            document.addResource(QTextDocument::ImageResource, QUrl(name), image);
            return name;
        }
        if (held == image)
            return name;
    }
}

// Beyond a paragraph's own tab stops, tabs stop every half inch (720 twips, rich text's
// default), in the layout's pixels at 96 per inch.
constexpr qreal kDefaultTabPixels = 48.0;

class RichEdit : public Host<QTextEdit> {
public:
    RichEdit(HWND hWnd, QWidget* parent) : Host<QTextEdit>(hWnd, false, parent) {
        setAcceptRichText(true);
        setFrameShape(QFrame::NoFrame);
        setTabStopDistance(kDefaultTabPixels);
    }
    LPARAM options = 0;

    // Whether a paste would put something in. What the clipboard holds is looked at once per
    // change of the clipboard, not on every question (command-state updates ask at each idle
    // time).
    bool CanPasteNow() {
        const DWORD change = GetClipboardSequenceNumber();
        if (change != pasteNote_.change) {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            pasteNote_ = {change, data && canInsertFromMimeData(data)};
        }
        return pasteNote_.insertable && !isReadOnly();
    }

protected:
    QMimeData* createMimeDataFromSelection() const override {
        QMimeData* copied = QTextEdit::createMimeDataFromSelection();
        const QMap<QString, QImage> pictures = SelectedPictures(textCursor());
        if (pictures.isEmpty())
            return copied;
        // The editor's own copy lists a fixed set of formats, so the pictures go with its
        // formats into data of the plain kind.
        auto* data = new QMimeData;
        for (const QString& format : copied->formats())
            data->setData(format, copied->data(format));
        delete copied;
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << pictures;
        data->setData(kPicturesFormat, bytes);
        return data;
    }
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return HoldsPicture(*source) || QTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (isReadOnly())
            return;
        if (source->hasFormat(kPicturesFormat) && source->hasHtml() && acceptRichText())
            InsertCopiedRichText(*source);
        else if (HoldsPicture(*source))
            InsertPictures(*source);
        else
            QTextEdit::insertFromMimeData(source);
    }

private:
    struct PasteNote {
        DWORD change = 0;
        bool insertable = false;
    };
    PasteNote pasteNote_;

    // Copied rich text with its pictures, each under the name it has in this document.
    void InsertCopiedRichText(const QMimeData& source) {
        QMap<QString, QImage> pictures;
        QDataStream in(source.data(kPicturesFormat));
        in >> pictures;
        QMap<QString, QString> names;
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
            if (!it.value().isNull())
                names.insert(it.key(), PictureNameFor(*document(), it.value()));
        }
        // One pass over the picture references, so that a new name is not renamed again.
        static const QRegularExpression kReference(QStringLiteral("src=\"([^\"]*)\""));
        const QString html = source.html();
        QString renamed;
        qsizetype done = 0;
        for (auto match = kReference.globalMatch(html); match.hasNext();) {
            const QRegularExpressionMatch reference = match.next();
            renamed += html.mid(done, reference.capturedStart(1) - done);
            renamed += names.value(reference.captured(1), reference.captured(1));
            done = reference.capturedEnd(1);
        }
        renamed += html.mid(done);
        QMimeData rich;
        rich.setHtml(renamed);
        QTextEdit::insertFromMimeData(&rich);
    }

    void InsertPictures(const QMimeData& source) {
        // The pictures replace the selection, at the size they have on paper (a picture of a
        // graph drawn at 150 dots an inch keeps the graph's inches), as one step of undo.
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        for (const QImage& image : PicturesOf(source)) {
            QTextImageFormat format;
            format.setName(PictureNameFor(*document(), image));
            const QSizeF size = PaperSize(image);
            format.setWidth(size.width());
            format.setHeight(size.height());
            cursor.insertImage(format);
        }
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
    }
};

RichEdit* RichEditOf(HWND hWnd) {
    return dynamic_cast<RichEdit*>(WindowHost(hWnd));
}

HostBase* MakeRichEdit(HWND hWnd, const CREATESTRUCT& cs, QWidget* parent, Qt::WindowFlags flags) {
    auto* edit = new RichEdit(hWnd, parent);
    ApplyTopLevelFlags(edit, parent, flags);
    if (cs.lpszName && *cs.lpszName)
        edit->setPlainText(QString::fromUtf8(cs.lpszName));
    edit->document()->setModified(false);
    return edit;
}

LPARAM ApplyOptions(WPARAM operation, LPARAM current, LPARAM given) {
    switch (operation) {
    case ECOOP_SET:
        return given;
    case ECOOP_OR:
        return current | given;
    case ECOOP_AND:
        return current & given;
    case ECOOP_XOR:
        return current ^ given;
    default:
        return current;
    }
}

LRESULT RichEditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    RichEdit* edit = RichEditOf(hWnd);
    if (!edit)
        return ControlDefProc(hWnd, message, wParam, lParam);
    switch (message) {
    case EM_GETOPTIONS:
        return edit->options;
    case EM_SETOPTIONS:
        edit->options = ApplyOptions(wParam, edit->options, lParam);
        edit->setReadOnly((edit->options & ECO_READONLY) != 0);
        return edit->options;
    case WM_GETTEXT:
        return static_cast<LRESULT>(
            CopyTextCut(edit->toPlainText().toStdString(), reinterpret_cast<char*>(lParam), wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(edit->toPlainText().toUtf8().size());
    case WM_SETTEXT:
        edit->setPlainText(QString::fromUtf8(reinterpret_cast<const char*>(lParam)));
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click puts the focus into the control.
        if (GetFocus() != hWnd)
            SetFocus(hWnd);
        return IsWindow(hWnd) ? DefWindowProc(hWnd, message, wParam, lParam) : 0;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    default:
        return ControlDefProc(hWnd, message, wParam, lParam);
    }
}

// The library the editor loads by name before it makes a control.
const ModuleRegistration kRichEditModule{ModuleDefinition{"RICHED32", "", {}}};

} // namespace

QTextEdit* RichEditWidget(HWND hWnd) {
    return RichEditOf(hWnd);
}

bool RichEditCanPaste(HWND hWnd) {
    RichEdit* edit = RichEditOf(hWnd);
    return edit && edit->CanPasteNow();
}

WindowClass RichEditClass() {
    return ControlClass(RICHEDIT_CLASS, CS_DBLCLKS, RichEditProc, MakeRichEdit, IDC_IBEAM);
}

} // namespace win
