// Placeholder so the library links before its first window lands.
