# Source of resources/translations/layout_<lang>.ts: context -> [(source, fr, de, it, pt, es)].
# Run: python3 tools/translations/write_ts.py layout
TEXTS = {
    "BookletTab": [
        ("Layout", "Mise en page", "Layout", "Layout", "Esquema", "Diseño"),
        ("Booklet", "Livret", "Broschüre", "Opuscolo", "Livreto", "Folleto"),
        ("Off", "Désactivé", "Aus", "Disattivato", "Desligado", "Desactivado"),
        ("Left edge binding", "Reliure bord gauche", "Bindung links", "Rilegatura a sinistra",
         "Encadernação à esquerda", "Encuadernación izquierda"),
        ("Right edge binding", "Reliure bord droit", "Bindung rechts", "Rilegatura a destra",
         "Encadernação à direita", "Encuadernación derecha"),
        ("Booklet fold", "Pliage du livret", "Broschürenfalz", "Piegatura opuscolo", "Dobragem do livreto",
         "Plegado del folleto"),
    ],
}
