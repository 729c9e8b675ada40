// The "RICHEDIT" class: a rich-text edit over QTextEdit, and the module "RICHED32" that
// stands for the library the system's rich edit control lives in.
#include "platform/win/rich_edit.h"

#include "platform/win/controls/controls.h"
#include "platform/win/modules.h"

#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QUrl>

namespace win {
namespace {

// The image files among the dropped or pasted locations.
QStringList ImageFiles(const QMimeData& source) {
    QStringList files;
    for (const QUrl& url : source.urls())
        if (url.isLocalFile() && !QImageReader::imageFormat(url.toLocalFile()).isEmpty())
            files.push_back(url.toLocalFile());
    return files;
}

// Data that is taken as a picture: image data that comes without plain text (a copied
// table or text that also offers a rendering of itself pastes as its text), or image files.
bool HoldsPicture(const QMimeData& source) {
    return (source.hasImage() && !source.hasText()) || !ImageFiles(source).isEmpty();
}

// The pictures the data holds; the files that cannot be read are left out.
QList<QImage> PicturesOf(const QMimeData& source) {
    if (source.hasImage() && !source.hasText()) {
        const QImage image = qvariant_cast<QImage>(source.imageData());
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

// The first picture name the document does not use yet.
QString FreePictureName(const QTextDocument& document) {
    for (int n = 1;; ++n) {
        const QString name = RichEditPictureName(n);
        if (!document.resource(QTextDocument::ImageResource, QUrl(name)).isValid())
            return name;
    }
}

class RichEdit : public Host<QTextEdit> {
public:
    RichEdit(HWND hWnd, QWidget* parent) : Host<QTextEdit>(hWnd, false, parent) {
        setAcceptRichText(true);
        setFrameShape(QFrame::NoFrame);
    }
    LPARAM options = 0;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return HoldsPicture(*source) || QTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (isReadOnly())
            return;
        if (!HoldsPicture(*source)) {
            QTextEdit::insertFromMimeData(source);
            return;
        }
        // The pictures replace the selection, at their own size in pixels, as one step of undo.
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        for (const QImage& image : PicturesOf(*source)) {
            const QString name = FreePictureName(*document());
            document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
            QTextImageFormat format;
            format.setName(name);
            format.setWidth(image.width());
            format.setHeight(image.height());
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
            CopyTextToBuffer(edit->toPlainText().toStdString(), reinterpret_cast<char*>(lParam), wParam));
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

WindowClass RichEditClass() {
    WindowClass cls;
    cls.name = RICHEDIT_CLASS;
    cls.style = CS_DBLCLKS;
    cls.proc = RichEditProc;
    cls.cursor = LoadCursor(nullptr, IDC_IBEAM);
    cls.factory = MakeRichEdit;
    return cls;
}

} // namespace win
