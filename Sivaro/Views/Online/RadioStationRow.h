#pragma once

#include "Online/ServerModels.h"

#include <QString>
#include <QWidget>

class IconButton;

namespace sivaro {

class AppModel;
class RadioPlayArea;

// One station in the radio lists: the play area (icon, name, country, format) and the heart.
// The row marks itself while the player's current track is the station's stream, and tints
// while the pointer is over it. The actions go to whoever built the row; the heart shows what
// the owner says through setFavorite, never what a click guesses.
class RadioStationRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 58;

    // `path` is the station's track path as the player will know it.
    RadioStationRow(AppModel& model, RadioStation station, bool isFavorite, QString path, QWidget* parent = nullptr);

    // The codec in capitals and the bitrate, as far as the directory gave them: "MP3 · 128 kbps".
    [[nodiscard]] static QString formatLabel(const RadioStation& station);
    // The country's name, else its code; empty when the directory gave neither.
    [[nodiscard]] static QString countryLine(const RadioStation& station);

    [[nodiscard]] const RadioStation& station() const { return station_; }
    [[nodiscard]] const QString& path() const { return path_; }
    void setFavorite(bool isFavorite);
    [[nodiscard]] bool isFavorite() const { return favorite_; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool hovered() const { return hovered_; }

    [[nodiscard]] RadioPlayArea* playArea() const { return playArea_; }
    [[nodiscard]] IconButton* heart() const { return heart_; }

signals:
    void playRequested();
    void toggleFavoriteRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showPlayer();
    void showState();

    AppModel& model_;
    RadioStation station_;
    QString path_;
    bool favorite_ = false;
    bool playing_ = false;
    bool hovered_ = false;
    RadioPlayArea* playArea_ = nullptr;
    IconButton* heart_ = nullptr;
};

}  // namespace sivaro
