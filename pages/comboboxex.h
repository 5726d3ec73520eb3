#pragma once

#include <QComboBox>

// The combo box every page binds to an option; its class name is how pages and
// style sheets recognise it. Its popup is widened to its widest item.
class ComboBoxEx : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBoxEx(QWidget *parent = nullptr);

    // Width the popup gets: never narrower than the combo box itself.
    int popupWidth() const;

    void showPopup() override;
    // Wide enough that the widest item shows whole in the text field the
    // style (style sheet padding included) leaves beside the arrow.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
