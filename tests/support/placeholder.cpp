// Placeholder so the library links before its first helper lands.
