/* A colour button of another toolkit for the end-to-end tests (part of the test suite only).
 *
 *   gtkcolour [--pos X,Y] [--colour R,G,B]
 *
 * Shows a 200 x 120 window titled "GTK colour" holding one colour button (the whole window),
 * initially of the given colour (8-bit values). A colour dropped on the button is printed as
 * "colour R G B A", the 16-bit values the toolkit holds; a drag started on the button carries
 * its colour out in the toolkit's own colour format. Prints "ready" once shown. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>

static void colour_set(GtkColorButton *button, gpointer data)
{
    (void)data;
    GdkRGBA c;
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(button), &c);
    printf("colour %u %u %u %u\n", (unsigned)(c.red * 65535 + 0.5),
           (unsigned)(c.green * 65535 + 0.5), (unsigned)(c.blue * 65535 + 0.5),
           (unsigned)(c.alpha * 65535 + 0.5));
    fflush(stdout);
}

static gboolean say_ready(gpointer data)
{
    (void)data;
    puts("ready");
    fflush(stdout);
    return G_SOURCE_REMOVE;
}

static void mapped(GtkWidget *w, gpointer data)
{
    (void)w;
    (void)data;
    g_timeout_add(50, say_ready, NULL);
}

int main(int argc, char **argv)
{
    gtk_init(&argc, &argv);
    int x = 0, y = 0, r = 32, g = 160, b = 96;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--pos") == 0 && sscanf(argv[i + 1], "%d,%d", &x, &y) == 2) continue;
        if (strcmp(argv[i], "--colour") == 0 && sscanf(argv[i + 1], "%d,%d,%d", &r, &g, &b) == 3)
            continue;
        fprintf(stderr, "usage: gtkcolour [--pos X,Y] [--colour R,G,B]\n");
        return 2;
    }
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "GTK colour");
    gtk_window_set_default_size(GTK_WINDOW(window), 200, 120);
    gtk_window_move(GTK_WINDOW(window), x, y);
    GdkRGBA c = {r / 255.0, g / 255.0, b / 255.0, 1.0};
    GtkWidget *button = gtk_color_button_new_with_rgba(&c);
    gtk_container_add(GTK_CONTAINER(window), button);
    g_signal_connect(button, "color-set", G_CALLBACK(colour_set), NULL);
    g_signal_connect(window, "map", G_CALLBACK(mapped), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
