// Private to the component library: the MIME data of a drag, rendered from a data object.
#pragma once

#include "Ole.h"

#include <QMimeData>
#include <QStringList>

#include <vector>

class QDropEvent;

namespace tintora {

// Whether the drag of a drag-and-drop event was started by this program. The program's own
// drags change nothing inside it: every window of the program refuses them (DoDragDrop sees to
// that while one runs), and drop targets of the program take only drags of other programs.
bool IsOwnDrag(const QDropEvent *e);

// Offers the data object's formats under their MIME types (CF_TEXT as "text/plain", a
// registered format under its name) and asks the data object for the bytes only when a
// target wants them. Text is handed over without its terminating zero byte, as text is on
// this platform; the other formats keep every byte of their block.
//
// Holds a reference to the data object for as long as it lives: the toolkit keeps the MIME
// data until the drop target has taken it.
class TOleMimeData : public QMimeData
{
public:
    explicit TOleMimeData(IDataObject *dataObject);
    ~TOleMimeData() override;

    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    struct TOffered
    {
        QString mimeType;
        FORMATETC format;
    };
    TComPtr<IDataObject> FDataObject;
    std::vector<TOffered> FOffered;
};

} // namespace tintora
