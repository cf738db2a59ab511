#pragma once

// The dialogs of this folder in the development gallery, each with sample values.
class DialogSamples {
  public:
    static void addTo();

  private:
    DialogSamples() = delete;
};
