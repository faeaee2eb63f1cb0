#pragma once
#include <memory>
#include <string>

#include "engine/geom/Geometry.h"

namespace pc {

class DisplayObject;

// One print job: pages are added and then sent.
class PrintJob {
  public:
    virtual ~PrintJob() = default;
    virtual double pageWidth() const = 0;   // printable width, in points
    virtual double pageHeight() const = 0;  // printable height, in points
    // Adds a page showing `area` (in the element's own coordinates) of `element` as drawn
    // now at its current scale, printed as a bitmap.
    virtual void addPage(const DisplayObject& element, const Rect& area) = 0;
    virtual void send() = 0;
    // After send(): false when the pages were lost (a folder that cannot be written, a
    // printer that refused them).
    virtual bool delivered() const { return true; }
    // The job is given up unsent, for `reason` (a port may report it).
    virtual void abandon(const std::string& reason) { (void)reason; }
};

class PrintPort {
  public:
    virtual ~PrintPort() = default;
    // False when printing is switched off (a parent's setting): the print button is not shown.
    virtual bool available() const { return true; }
    // Shows the print dialog; null when the user cancels or nothing can print.
    virtual std::unique_ptr<PrintJob> start() = 0;
};

}  // namespace pc
