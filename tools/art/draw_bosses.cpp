// Dispatch of the bosses' cells by id, and what their drawings share.
#include "draw_bosses.hpp"

namespace kestrova::art {

void draw_boss_cell(cairo_t* cr, const Cell& c) {
    const uint32_t id = c.id;
    if ((id >= 4447 && id <= 4450) || (id >= 4537 && id <= 4539) || (id >= 4543 && id <= 4558)) {
        // Warning tiles in fillers' places: one arena cell across whatever
        // cell size their page gives them.
        cairo_save(cr);
        cairo_translate(cr, c.w / 2.0, c.h);
        cairo_scale(cr, c.w / 16.0, c.h / 16.0);
        boss::warning_tile_cell(cr, id);
        cairo_restore(cr);
        return;
    }
    cairo_save(cr);
    // Every boss cell is drawn in world units from its bottom centre, the
    // point its sprite is placed by; y grows downward, so up is negative.
    cairo_translate(cr, c.w / 2.0, c.h);
    cairo_scale(cr, boss::kTexels, boss::kTexels);
    if (id >= 2704 && id <= 2721) boss::drill_cell(cr, id);
    else if (id >= 4047 && id <= 4095) boss::fuse_cell(cr, id);
    else if (id >= 4098 && id <= 4153) boss::golem_cell(cr, id);
    else if (id >= 4156 && id <= 4180) boss::jaws_cell(cr, id);
    else if (id >= 4187 && id <= 4238) boss::termite_cell(cr, id);
    else if (id >= 4241 && id <= 4296) boss::train_cell(cr, id);
    else if (id >= 4299 && id <= 4339) boss::well_cell(cr, id);
    else if (id >= 4342 && id <= 4403) boss::salamander_cell(cr, id);
    else if (id >= 4406 && id <= 4446) boss::catfish_cell(cr, id);
    else if (id >= 4453 && id <= 4471) boss::heart_cell(cr, id);
    else if (id >= 4481 && id <= 4536) boss::mother_cell(cr, id);
    else if (id >= 4559 && id <= 4562) boss::heart_cell(cr, id);
    cairo_restore(cr);
    if (boss::is_portrait(id)) boss::portrait_cell(cr, id, c.w, c.h);
}

}  // namespace kestrova::art
