// A hotel from nothing, by the assistant's own window; its list of what is missing; rooms from a file; other hotels.
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWizard>

#include "desktop/asistente.h"
#include "desktop/hoteles.h"
#include "desktop/ventana_pendientes.h"
#include "host/standalone/parametros.h"
#include "host/standalone/permisos.h"
#include "host/standalone/usuarios.h"
#include "tests/desktop/recorrido.h"

namespace pruebas {
namespace {

class AsistentePrueba : public RecorridoPrueba {
 protected:
  static autonomo::Opciones Vacio() {
    autonomo::Opciones opciones = HotelDemo();
    opciones.demo = false;
    opciones.sinSobreventa = true;
    return opciones;
  }
  explicit AsistentePrueba(const autonomo::Opciones& opciones = Vacio()) : RecorridoPrueba(opciones) {}

  static QLineEdit& Linea(QWidget& w, const char* nombre) {
    for (auto* l : w.findChildren<QLineEdit*>(QString::fromUtf8(nombre))) {
      if (l->isVisible()) return *l;
    }
    throw std::runtime_error(nombre);
  }
  static void Escribe(QWidget& w, const char* nombre, const char* texto) {
    QLineEdit& linea = Linea(w, nombre);
    linea.setFocus();
    linea.selectAll();
    QTest::keyClicks(&linea, QString::fromUtf8(texto));
  }
  static void Siguiente(QWidget& w) { QTest::keyClick(w.focusWidget(), Qt::Key_Return); }
  static QString Motivo(QWidget& w) {
    return dynamic_cast<QWizard&>(w).currentPage()->findChild<QLabel*>(QStringLiteral("motivo"))->text();
  }
  // Says why not, and puts the keyboard where it is to be mended.
  static void Rechazada(QWidget& w, const char* motivo, const char* campo) {
    const int antes = dynamic_cast<QWizard&>(w).currentId();
    Siguiente(w);
    EXPECT_EQ(dynamic_cast<QWizard&>(w).currentId(), antes);
    EXPECT_TRUE(Motivo(w).contains(QString::fromUtf8(motivo))) << Motivo(w).toStdString();
    EXPECT_EQ(w.focusWidget()->objectName(), QString::fromUtf8(campo));
  }
};

TEST_F(AsistentePrueba, DejadoAMediasNoQuedaNadaYTerminadoQuedaTodo) {
  // Nothing was entered: nobody is asked.
  Espera("asistente", [](QWidget& w) { QTest::keyClick(w.focusWidget(), Qt::Key_Escape); });
  EXPECT_FALSE(vista::OfreceHotel(anfitrion_, nullptr));

  Espera("asistente", [this](QWidget& w) {
    EXPECT_EQ(w.focusWidget()->objectName(), QStringLiteral("nombre"));
    Rechazada(w, "Falta «Nombre del hotel»", "nombre");
    QTest::keyClicks(w.focusWidget(), QStringLiteral("Posada"));
    w.findChild<QComboBox*>(QStringLiteral("divisa"))->lineEdit()->setFocus();
    QTest::keyClicks(w.focusWidget(), QStringLiteral("usd"));
    Rechazada(w, "Tipo de cambio", "tipoCambio");
    QTest::keyClicks(w.focusWidget(), QStringLiteral("18.5"));
    Siguiente(w);
    Rechazada(w, "al menos un tipo", "nombre0");
    QTest::keyClicks(w.focusWidget(), QStringLiteral("Doble"));
    Escribe(w, "precio0", "mil");
    Rechazada(w, "no admite «mil»", "precio0");
    QTest::keyClicks(w.focusWidget(), QStringLiteral("1160"));
    Siguiente(w);
    Escribe(w, "habitaciones0", "101-99");
    Rechazada(w, "al revés", "habitaciones0");
    QTest::keyClicks(w.focusWidget(), QStringLiteral("101-103"));
    Siguiente(w);
    // Left half-way: No goes on where it was, Yes leaves nothing.
    EsperaMensaje("¿Desea salir y perderlo?", "No");
    QTest::keyClick(w.focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(dynamic_cast<QWizard&>(w).currentId(), 3);
    EsperaMensaje("¿Desea salir y perderlo?", "Sí");
    w.close();
  });
  EXPECT_FALSE(vista::OfreceHotel(anfitrion_, nullptr));
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM Moneda"), "0\n");
  EXPECT_EQ(Sql("SELECT Pm_Clave, Pm_Valor FROM Parametro"), "HT_OVER_BOOKING|0\n");

  Espera("asistente", [this](QWidget& w) {
    QTest::keyClicks(w.focusWidget(), QStringLiteral("Posada del Puerto"));
    Siguiente(w);
    QTest::keyClicks(w.focusWidget(), QStringLiteral("Doble"));
    Escribe(w, "precio0", "1160");
    Siguiente(w);
    QTest::keyClicks(w.focusWidget(), QStringLiteral("101-103, 201"));
    Siguiente(w);
    Escribe(w, "clave0", "ana");
    Escribe(w, "contrasena0", "corta");
    Rechazada(w, "no son iguales", "otraVez0");
    QTest::keyClicks(w.focusWidget(), QStringLiteral("corta"));
    Rechazada(w, "al menos 8", "contrasena0");
    for (const char* campo : {"contrasena0", "otraVez0"}) Escribe(w, campo, "bastante larga");
    Siguiente(w);
    const QString resumen = w.findChild<QLabel*>(QStringLiteral("resumen"))->text();
    EXPECT_TRUE(resumen.contains(QStringLiteral("Doble: 4 habitaciones (101 … 201), $1,160.00")))
        << resumen.toStdString();
    // Somebody else was quicker, or the last of all cannot be written: said, nothing half done, and the assistant
    // stays.
    const std::pair<const char*, const char*> kEstorbos[] = {
        {"INSERT INTO Sucursal (Sc_Cve_Sucursal, Sc_Descripcion) VALUES ('9', 'Otra')", "DELETE FROM Sucursal"},
        {"CREATE TRIGGER tope BEFORE INSERT ON Usuario BEGIN SELECT RAISE(ABORT, 'tope'); END", "DROP TRIGGER tope"}};
    for (const auto& [pone, quita] : kEstorbos) {
      Sql(pone);
      QTest::keyClick(w.focusWidget(), Qt::Key_Return);
      EXPECT_TRUE(w.isVisible());
      EXPECT_FALSE(Motivo(w).isEmpty());
      EXPECT_EQ(Sql("SELECT COUNT(*) FROM Moneda"), "0\n");
      Sql(quita);
    }
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
  });
  EXPECT_TRUE(vista::OfreceHotel(anfitrion_, nullptr));
  EXPECT_EQ(anfitrion_.usuario(), "ana");
  EXPECT_EQ(Sql("SELECT Pe_Opcion FROM Permiso WHERE Pe_Usuario = 'ana' ORDER BY Pe_Opcion"),
            "CHCONF\nCHDS02\nCHFECHA\nCHPR02\nCHTARJ\n");
  EXPECT_EQ(Sql("SELECT Hb_Cve_Habitacion FROM Habitacion ORDER BY 1"), "101\n102\n103\n201\n");
  EXPECT_EQ(autonomo::ValorParametro(*anfitrion_.conexion(), "HT_OVER_BOOKING"), "0");
  EXPECT_FALSE(autonomo::EsDemo(*anfitrion_.conexion()));
}

// Each row leads to the place where it is mended, and is gone then.
TEST_F(AsistentePrueba, LosPendientesLlevanADondeSeArreglan) {
  const auto filaDe = [](QWidget& w, const char* texto) {
    auto* tabla = w.findChild<QTableWidget*>(QStringLiteral("filas"));
    for (int f = 0; f < tabla->rowCount(); ++f) {
      if (tabla->item(f, 0)->text().contains(QString::fromUtf8(texto))) return f;
    }
    return -1;
  };
  Espera("pendientes", [&](QWidget& w) {
    auto* tabla = w.findChild<QTableWidget*>(QStringLiteral("filas"));
    EXPECT_EQ(filaDe(w, "está por hacer"), 0);
    Espera("asistente", [](QWidget& a) { QTest::keyClick(a.focusWidget(), Qt::Key_Escape); });
    QTest::keyClick(tabla, Qt::Key_Return);
    EXPECT_GE(filaDe(w, "No hay formas de pago"), 0);
    tabla->selectRow(filaDe(w, "No hay habitaciones"));
    Espera("catalogos", [](QWidget& c) {
      auto* hojas = c.findChild<QTabWidget*>();
      EXPECT_EQ(hojas->tabText(hojas->currentIndex()), QStringLiteral("Habitaciones"));
      c.close();
    });
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("arregla")), Qt::LeftButton);
    tabla->selectRow(filaDe(w, "servidor de correo"));
    Espera("catalogos", [this](QWidget& c) {
      Espera("editor_fila", [](QWidget& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("CORREO_SERVIDOR"));
        QTest::keyClicks(e.focusWidget(), QStringLiteral("correo.example.com"));
        QTest::keyClick(e.focusWidget(), Qt::Key_Return);
      });
      auto* edita = c.findChild<QTabWidget*>()->currentWidget()->findChild<QPushButton*>(QStringLiteral("editar"));
      EXPECT_TRUE(edita->isEnabled() && edita->isVisible());
      QTest::mouseClick(edita, Qt::LeftButton);
      c.close();
    });
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("arregla")), Qt::LeftButton);
    EXPECT_LT(filaDe(w, "servidor de correo"), 0);
    EXPECT_GE(filaDe(w, "de la que salen"), 0);
    w.close();
  });
  vista::VentanaPendientes ventana(anfitrion_, escritorio_.Frente());
  vista::Atiende(ventana);
}

class DemoPrueba : public AsistentePrueba {
 protected:
  DemoPrueba() : AsistentePrueba(HotelDemo()) {}
};

// All rows of a file or none, each bad one with its line; the mark of the demo hotel; where another hotel may be.
TEST_F(DemoPrueba, HabitacionesDeUnArchivoYOtrosHoteles) {
  EXPECT_NE(escritorio_.ventana(Forma())->findChild<QLabel*>(QStringLiteral("demo")), nullptr);
  const QTemporaryDir carpeta;
  const QString ruta = carpeta.filePath(QStringLiteral("cuartos.csv"));
  const auto escribe = [&](const char* renglones) {
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("habitacion,descripcion,tipo,grupo,area\n");
    archivo.write(renglones);
  };
  const auto eligeArchivo = [&] {
    Espera("QFileDialog", [&](QWidget& d) {
      auto* nombre = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      nombre->setText(ruta);
      QTest::keyClick(nombre, Qt::Key_Return);
    });
  };
  const auto trae = [](QWidget& c) {
    QTest::mouseClick(c.findChild<QPushButton*>(QStringLiteral("traer")), Qt::LeftButton);
  };
  escribe("401,Mirador,doble,Mar,Cuarto piso\n101,,1,,\n402,,Palacio,,\n401,,1,,\n");
  Espera("catalogos", [&](QWidget& c) {
    eligeArchivo();
    Espera("malas", [](QWidget& w) {
      auto* tabla = w.findChild<QTableWidget*>();
      ASSERT_EQ(tabla->rowCount(), 3);
      EXPECT_EQ(tabla->item(0, 0)->text(), QStringLiteral("3"));
      EXPECT_TRUE(tabla->item(1, 1)->text().contains(QStringLiteral("no existe el tipo «Palacio»")));
      w.close();
    });
    trae(c);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM Habitacion WHERE Hb_Cve_Habitacion = '0401'"), "0\n");
    escribe("401,Mirador,doble,Mar,Cuarto piso\n402,,1,,\n");
    eligeArchivo();
    EsperaMensaje("2 habitaciones. Grupos nuevos: General. Áreas nuevas: Cuarto piso, General", "Sí");
    trae(c);
    c.close();
  });
  escritorio_.AbrePantalla("CA153", {});
  EXPECT_EQ(Sql("SELECT Hb_Descripcion, Th_Cve_Tipo_Habitacion FROM Habitacion WHERE Hb_Cve_Habitacion > '0400' "
                "ORDER BY Hb_Cve_Habitacion"),
            "Mirador|0002\n402|0001\n");

  for (const bool nuevo : {true, false}) {
    Espera("otro_hotel", [&](QWidget& d) {
      const auto rechaza = [&](const QString& texto, const char* motivo) {
        auto* linea = d.findChild<QLineEdit*>(QStringLiteral("hotel"));
        linea->setText(texto);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("aceptar")), Qt::LeftButton);
        const QString dicho = d.findChild<QLabel*>(QStringLiteral("motivo"))->text();
        EXPECT_TRUE(dicho.contains(QString::fromUtf8(motivo))) << dicho.toStdString();
      };
      rechaza(QString(), "Escriba el archivo");
      rechaza(carpeta.filePath(QStringLiteral("no/hay/hotel.db")),
              nuevo ? "No existe la carpeta" : "No existe ese archivo");
      rechaza(QStringLiteral("postgresql://ana:secreta@servidor/hotel"), "contraseña");
      rechaza(QStringLiteral("POSTGRES://ana:secreta@servidor/hotel"), "no se entiende: se escribe postgresql://");
      if (nuevo) rechaza(ruta, "ya existe");
      d.close();
    });
    EXPECT_FALSE(vista::PreguntaHotel(nuevo, ":memory:", escritorio_.Frente()));
  }
}

}  // namespace
}  // namespace pruebas
